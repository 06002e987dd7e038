#include "ui/PhotoCard.h"

#include "ui/PosterLook.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QPen framePen(const QBrush& brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QImage cardCanvas(int w, int h, bool goldDividers)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PosterLook::prepare(p);
    QRadialGradient glow(QPointF(w / 2, 0.42 * h), 0.62 * h);
    glow.setColorAt(0.0, QColor(0xfffdf6));
    glow.setColorAt(0.55, QColor(0xfff3e2));
    glow.setColorAt(1.0, QColor(0xf5e0c2));
    p.fillRect(QRect(0, 0, w, h), glow);
    drawDiamondDivider(p, w, 68, 2, goldDividers);
    drawDiamondDivider(p, w, h - 80, 2, goldDividers);
    return image;
}

// The rectangle a photo scaled by the smaller fit factor (capped at `maxFactor`) takes, centred
// in `frame`.
QRect fittedRect(const QSize& photo, const QRect& frame, qreal maxFactor)
{
    const qreal f = std::min({qreal(frame.width()) / photo.width(), qreal(frame.height()) / photo.height(),
                              maxFactor});
    const int tw = std::max(1, int(std::lround(photo.width() * f)));
    const int th = std::max(1, int(std::lround(photo.height() * f)));
    return QRect(frame.x() + int((frame.width() - tw) * 0.5), frame.y() + int((frame.height() - th) * 0.5), tw, th);
}

void drawGoldFrame(QPainter& p, const QRectF& inner, const QRectF& outer)
{
    p.setBrush(Qt::NoBrush);
    QLinearGradient gold(outer.left(), 0, outer.right(), 0);
    gold.setColorAt(0.0, QColor(0xe8c56a));
    gold.setColorAt(0.5, QColor(0xb8860b));
    gold.setColorAt(1.0, QColor(0xe8c56a));
    p.setPen(framePen(gold, 36));
    p.drawRoundedRect(outer, 52, 52);
    p.setPen(framePen(QColor(0xfffbf0), 14));
    p.drawRoundedRect(inner, 36, 36);
    p.setPen(framePen(QColor(0xd9a441), 4));
    p.drawRoundedRect(inner.adjusted(8, 8, -8, -8), 30, 30);
    drawCornerDots(p, inner, 2, QColor(0xf0c25a));
}

void drawNamePlate(QPainter& p, int canvasWidth, qreal photoBottom, const QString& text)
{
    const QFont f = PosterLook::font(60, true);
    const int plateWidth = QFontMetrics(f).horizontalAdvance(text) + 104;
    const QRect plate((canvasWidth - plateWidth) / 2, int(photoBottom + 60), plateWidth, 112);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 40, 70));
    p.drawRoundedRect(plate.translated(4, 6), 56, 56);
    QLinearGradient fill(0, plate.top(), 0, plate.top() + plate.height());
    fill.setColorAt(0, QColor(0xffd75a));
    fill.setColorAt(1, QColor(0xf0a63a));
    p.setBrush(fill);
    p.setPen(framePen(QColor(0xc9922a), 4));
    p.drawRoundedRect(plate, 56, 56);
    p.setFont(f);
    p.setPen(QColor(0x9a6a00));
    p.drawText(plate.translated(0, 4), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(plate, Qt::AlignCenter, text);
}

QRectF grown(const QRectF& r, qreal by)
{
    return r.adjusted(-by, -by, by, by);
}

} // namespace

void drawDiamondDivider(QPainter& p, int width, qreal y, qreal s, bool gold)
{
    const QColor outer = gold ? QColor(0xd9a441) : QColor(0xffb5c0);
    const QColor inner = gold ? QColor(0xffe08a) : QColor(0xffd9de);
    const qreal cx = width / 2;
    const auto diamond = [&](qreal r) {
        return QPolygonF({QPointF(cx - r, y), QPointF(cx, y - r), QPointF(cx + r, y), QPointF(cx, y + r)});
    };
    p.setPen(Qt::NoPen);
    p.setBrush(outer);
    p.drawPolygon(diamond(7 * s));
    p.setBrush(inner);
    p.drawPolygon(diamond(3 * s));

    const int m = int(width * 0.16);
    p.setBrush(outer);
    p.drawRect(QRectF(QPointF(m, y - s), QPointF(cx - 20 * s, y + s)));
    p.drawRect(QRectF(QPointF(cx + 20 * s, y - s), QPointF(width - m, y + s)));
    p.drawEllipse(QPointF(m, y), 4 * s, 4 * s);
    p.drawEllipse(QPointF(width - m, y), 4 * s, 4 * s);
}

void drawCornerDots(QPainter& p, const QRectF& rect, qreal s, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        p.drawEllipse(corner, 6 * s, 6 * s);
}

void drawCrown(QPainter& p, qreal cx, qreal top, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9a441));
    const auto peak = [&](qreal x0, qreal y0, qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawPolygon(QPolygonF({QPointF(cx + x0 * s, top + y0 * s), QPointF(cx + x1 * s, top + y1 * s),
                                 QPointF(cx + x2 * s, top + y2 * s)}));
    };
    peak(-16, 24, 0, 0, 16, 24);
    peak(-42, 28, -26, 6, -10, 28);
    peak(10, 28, 26, 6, 42, 28);
    p.drawRect(QRectF(cx - 42 * s, top + 28 * s, 84 * s, 7 * s));
    p.setBrush(QColor(0xffe08a));
    p.drawEllipse(QPointF(cx - 22 * s, top + 10 * s), 4 * s, 4 * s);
    p.drawEllipse(QPointF(cx, top + 4 * s), 4 * s, 4 * s);
    p.drawEllipse(QPointF(cx + 22 * s, top + 10 * s), 4 * s, 4 * s);
}

QImage paintPhotoCard(const QImage& photo, const QString& name, const QString& subtitle, const QString& link,
                      int width, int height)
{
    const bool hasLink = !link.isEmpty();
    if (hasLink && height < 700)
        height = 720;
    const int w = 2 * width, h = 2 * height;
    QImage image = cardCanvas(w, h, true);
    QPainter p(&image);
    PosterLook::prepare(p);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect frame = hasLink ? QRect(100, 168, w - 200, 592) : QRect(100, 208, w - 200, 768);
    QRectF photoRect = frame;
    if (!photo.isNull()) {
        const QRect target = fittedRect(photo.size(), frame, std::numeric_limits<qreal>::max());
        p.drawImage(target, photo);
        photoRect = target;
    }
    const QRectF inner = grown(photoRect, 24);
    drawGoldFrame(p, inner, grown(inner, 32));

    int cursor = int(photoRect.bottom());
    if (!name.isEmpty()) {
        drawNamePlate(p, w, photoRect.bottom(), name);
        cursor += 172;
    }
    if (!subtitle.isEmpty())
        PosterLook::drawBandText(p, QRectF(0, cursor + 32, w, 80), subtitle, PosterLook::font(40), QColor(0x8a6b3a));
    if (hasLink) {
        PosterLook::drawLinkCode(p, w, link, QRectF((w - 176) / 2, cursor + 136, 176, 176), 24, 160, cursor + 328,
                                 32, QColor(0x8a6b3a));
    }
    p.end();
    return image;
}

QImage paintPetPhotoCard(const QImage& photo, const QString& caption, bool premium, int width, int height)
{
    const int w = 2 * width, h = 2 * height;
    QImage image = cardCanvas(w, h, premium);
    QPainter p(&image);
    PosterLook::prepare(p);

    const QRect frame(100, 208, w - 200, 768);
    QRectF photoRect = frame;
    if (!photo.isNull()) {
        const QRect target = fittedRect(photo.size(), frame, 3.0);
        QRadialGradient glow(QRectF(frame).center(), frame.width() / 2.0);
        glow.setColorAt(0, QColor(255, 226, 150, 120));
        glow.setColorAt(1, QColor(255, 226, 150, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(frame);

        const int shadowWidth = std::min(260, target.width() - 16);
        if (shadowWidth > 0) {
            p.setBrush(QColor(120, 90, 40, 70));
            p.drawEllipse(QRectF(target.x() + (target.width() - shadowWidth) / 2.0,
                                 target.y() + target.height() - 20, shadowWidth, 48));
        }
        p.drawImage(target.topLeft(),
                    photo.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        photoRect = target;
    }
    const QRectF inner = grown(photoRect, 24);
    const QRectF outer = grown(inner, 32);

    if (!premium) {
        p.setBrush(Qt::NoBrush);
        p.setPen(framePen(Qt::white, 32));
        p.drawRoundedRect(outer, 48, 48);
        p.setPen(framePen(QColor(0xe8d8c8), 4));
        p.drawRoundedRect(inner, 36, 36);
        drawCornerDots(p, inner, 2, QColor(0xffd3dc));
        p.end();
        return image;
    }

    drawGoldFrame(p, inner, outer);
    const int cx = int(photoRect.center().x());
    const int top = int(photoRect.top() - 110);
    QRadialGradient crownGlow(QPointF(cx, top + 104), 260);
    crownGlow.setColorAt(0, QColor(255, 214, 110, 170));
    crownGlow.setColorAt(1, QColor(255, 214, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(crownGlow);
    p.drawEllipse(QPointF(cx, top + 104), 128, 104);
    drawCrown(p, cx, top, 3);
    if (!caption.isEmpty())
        drawNamePlate(p, w, photoRect.bottom(), caption);
    p.end();
    return image;
}
