#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// A photo framed in gold as a keepsake card: a name plate, a subtitle and, with a link, a QR code
// to the download page. A card with a link is 480 x 720 logical (960 x 1440 pixels).
QImage paintPhotoCard(const QImage& photo, const QString& name, const QString& subtitle, const QString& link,
                      int width, int height);
// The food check-in card: a plain frame for ordinary food, a gold frame with a crown and the
// food's name for premium food. No link.
QImage paintPetPhotoCard(const QImage& photo, const QString& caption, bool premium, int width, int height);

// Ornaments; each leaves the painter's pen and brush changed.
void drawDiamondDivider(QPainter& p, int width, qreal y, qreal s, bool gold);
void drawCornerDots(QPainter& p, const QRectF& rect, qreal s, const QColor& colour);
void drawCrown(QPainter& p, qreal cx, qreal top, qreal s);
