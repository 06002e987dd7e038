#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace Desktop {

// The bytes of a built-in room's picture; empty for a plain room, an unknown one or an unreadable file.
QByteArray roomArtBytes(const QString& roomId);
// Draws the pixmap scaled to cover the rectangle, centred, cropping what overflows.
void drawPixmapCover(QPainter* painter, const QRect& rect, const QPixmap& pixmap);

} // namespace Desktop
