#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// A sentence the user liked under "一句喜欢的话", with an optional tag pill and a QR code to
// `link` (or the no-link notice), on a canvas twice the logical size.
QImage paintQuotePoster(const QString& quote, const QString& tag, const QString& link, int width, int height);

// How a quote fits its box: the font size it is drawn at and the text, shortened with "…" when
// it does not fit even at the smallest size.
struct QuoteFit
{
    int pixelSize = 0;
    QString text;
};
QuoteFit fitQuote(const QString& quote, const QRect& box);
