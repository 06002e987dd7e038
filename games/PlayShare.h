#pragma once

#include "ui/SharePoster.h"

#include <QImage>
#include <QString>

class QWidget;

// Keeping and showing off a game result: a framed photo of a live widget saved to the pictures
// folder, a share poster, both in the share dialog with a QR code of the share link.

// MB_PLAYSHARE_OUT, empty when unset.
QString playShareOutDir();
// MB_PLAYSHARE_URL when not empty, else the share dialog's default link.
QString playShareLink();
// Photographs `widget` into a photo card, saves it as "秀一秀_<title>_<time>.png" and shows it; the
// saved path, or empty when nothing was saved.
QString savePlayPhoto(QWidget* parent, QWidget* widget, const QString& title, const QString& caption);
// Shows the poster of `spec` titled "我的秀一秀 · <title>".
void sharePlayPoster(QWidget* parent, const PosterSpec& spec);
// Writes `image` as "<name>.png" into MB_PLAYSHARE_OUT for the self-tests; the path, or empty.
QString playShareProbeDump(const QImage& image, const QString& name);
