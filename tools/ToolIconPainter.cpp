#include "tools/ToolIconPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
void drawShackle(QPainter& p, qreal s)
{
    QPainterPath arc;
    const QRectF box(4.5, 2, s - 9, 0.62 * s);
    arc.arcMoveTo(box, 0);
    arc.arcTo(box, 0, 180);
    p.drawPath(arc);
}

QRectF padlockBody(qreal s)
{
    return QRectF(4, 8.5, s - 8, s - 11.5);
}
} // namespace

QPixmap paintToolIcon(const QString& key, int size, const QColor& colour, bool filled)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal s = size;

    if (key == QLatin1String("image")) {
        p.drawRoundedRect(QRectF(3, 6.5, s - 6, s - 10), 2, 2);
        p.drawEllipse(QPointF(s / 2, s / 2 + 1.25), 2.9, 2.9);
        p.drawLine(QPointF(5.5, 6.5), QPointF(7.5, 4));
        p.drawLine(QPointF(7.5, 4), QPointF(10.5, 4));
        p.drawLine(QPointF(10.5, 4), QPointF(12, 6.5));
    } else if (key == QLatin1String("lock")) {
        drawShackle(p, s);
        p.drawRoundedRect(padlockBody(s), 2, 2);
    } else if (key == QLatin1String("unlock")) {
        QPainterPath arc;
        const QRectF box(0.27 * s, 0.07 * s, 0.4 * s, 0.4 * s);
        arc.arcMoveTo(box, 0);
        arc.arcTo(box, 0, 180);
        p.drawPath(arc);
        p.drawLine(QPointF(0.27 * s, 0.27 * s), QPointF(0.27 * s, 8.5));
        p.drawRoundedRect(padlockBody(s), 2, 2);
    } else if (key == QLatin1String("private")) {
        drawShackle(p, s);
        if (filled)
            p.setBrush(colour);
        p.drawRoundedRect(padlockBody(s), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(filled ? QColor(255, 244, 234) : QColor(Qt::black));
        p.drawEllipse(QPointF(s / 2, 11.5), 1.2, 1.5);
        p.drawRect(QRectF(s / 2 - 0.6, 12.2, 1.2, 2.4));
    } else if (key == QLatin1String("palette")) {
        p.drawEllipse(QPointF(s / 2, s / 2 + 1), 6.4, 6.4);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (const QPointF& dot : {QPointF(7, 7), QPointF(11, 5), QPointF(13, 9)})
            p.drawEllipse(dot, 1, 1);
    } else if (key == QLatin1String("stopwatch")) {
        const QPointF centre(s / 2, 0.58 * s);
        const qreal r = 0.3 * s;
        p.drawEllipse(centre, r, r);
        p.drawLine(QPointF(s / 2, 0.1 * s), QPointF(s / 2, 0.28 * s));
        p.drawLine(QPointF(0.41 * s, 0.1 * s), QPointF(0.59 * s, 0.1 * s));
        p.drawLine(centre, centre - QPointF(0, 0.62 * r));
        p.drawLine(centre, centre + QPointF(0.5 * r, 0));
    } else if (key == QLatin1String("ruler")) {
        p.save();
        p.translate(s / 2, s / 2);
        p.rotate(-40);
        const QRectF body(-0.42 * s, -0.13 * s, 0.84 * s, 0.26 * s);
        p.drawRoundedRect(body, 1.5, 1.5);
        for (int i = 1; i <= 3; ++i) {
            const qreal x = body.left() + body.width() * i / 4;
            p.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + 0.1 * s));
        }
        p.restore();
    } else if (key == QLatin1String("tally")) {
        for (int i = 0; i < 4; ++i) {
            const qreal x = 0.24 * s + i * 0.145 * s;
            p.drawLine(QPointF(x, 0.28 * s), QPointF(x, 0.76 * s));
        }
        p.drawLine(QPointF(0.16 * s, 0.66 * s), QPointF(0.82 * s, 0.34 * s));
    } else if (key == QLatin1String("plus")) {
        p.setPen(QPen(colour, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        p.drawLine(QPointF(s / 2, 0.24 * s), QPointF(s / 2, 0.76 * s));
        p.drawLine(QPointF(0.24 * s, s / 2), QPointF(0.76 * s, s / 2));
    }
    return pixmap;
}
