#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The look every share poster shares: the pink-to-white background, the accent bar, the logo,
// the QR card with its caption and the notice shown when there is no download link.
namespace PosterLook {

// The poster family sized in pixels; bold is weight 75.
QFont font(int pixelSize, bool bold = false);

// A W x H ARGB32 canvas already filled with the background and the accent bar.
QImage canvas(int w, int h);
// Turns on antialiasing and text antialiasing.
void prepare(QPainter& p);

// The built-in logo fitted into side x side, centred horizontally at y; left out when missing.
void drawLogo(QPainter& p, int canvasWidth, int y, int side);

// A white rounded card outlined in the poster's pale pink.
void drawQrCard(QPainter& p, const QRectF& rect, qreal radius);
// "长按/扫码进入下载页" in a full-width band one font height tall at y.
void drawQrCaption(QPainter& p, int canvasWidth, int y, int pixelSize = 28, const QColor& colour = QColor(0x9a8a8a));
// The QR card, `link`'s code of codeSize centred in it (when it can be encoded) and the caption at
// captionY below.
void drawLinkCode(QPainter& p, int canvasWidth, const QString& link, const QRectF& card, qreal radius, int codeSize,
                  int captionY, int captionPixelSize = 28, const QColor& captionColour = QColor(0x9a8a8a));
// "下载功能暂未开放，敬请期待" in a full-width band at y.
void drawNoLinkNotice(QPainter& p, int canvasWidth, int y);

// Draws `text` on one line in `band`, centred horizontally and aligned to its top.
void drawBandText(QPainter& p, const QRectF& band, const QString& text, const QFont& font, const QColor& colour);

} // namespace PosterLook
