#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// What the summary share poster shows.
struct PosterSpec
{
    QString title;
    QString bigValue;
    QString bigLabel;
    QList<QPair<QString, QString>> rows;   // label, value; only the first 8 are drawn
    QString footer;                        // wrapped, at most two lines shown
};

// The summary poster on a canvas twice the logical size (960 x 1440 for 480 x 720), with a QR
// code to `link` unless it is empty.
QImage paintSharePoster(const PosterSpec& spec, const QString& link, int width, int height);
