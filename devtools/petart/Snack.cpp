#include "Ink.h"
#include "Rig.h"

using namespace Ink;

// The character's own snack, shrinking as it is eaten (bitten 0..1).
void drawSnack(QPainter& p, SnackKind kind, const QPointF& c, double size, double bitten)
{
    const double s = size * (1.0 - 0.55 * bitten) / 10.0;
    if (bitten > 0.97)
        return;
    p.save();
    p.translate(c);
    p.scale(s, s);
    switch (kind) {
    case SnackKind::Bone: {
        QPainterPath b;
        b.addRoundedRect(QRectF(-6, -1.8, 12, 3.6), 1.5, 1.5);
        for (int i = -1; i <= 1; i += 2) {
            b = b.united(ellipse(QPointF(i * 6.2, -1.8), 2.3, 2.3));
            b = b.united(ellipse(QPointF(i * 6.2, 1.8), 2.3, 2.3));
        }
        p.rotate(-20);
        body(p, b, QColor(246, 232, 206), 1.0);
        break;
    }
    case SnackKind::Fish: {
        QPainterPath f;
        f.addEllipse(QPointF(0, 0), 6, 3.4);
        QPainterPath tail;
        tail.moveTo(5, 0);
        tail.lineTo(9.5, -3.5);
        tail.lineTo(9.5, 3.5);
        tail.closeSubpath();
        f = f.united(tail);
        body(p, f, QColor(130, 180, 230), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 40));
        p.drawEllipse(QPointF(-3.4, -0.6), 0.8, 0.8);
        break;
    }
    case SnackKind::Apple: {
        body(p, ellipse(QPointF(0, 0.5), 5.2, 4.8), QColor(232, 70, 70), 1.0);
        p.setPen(QPen(QColor(110, 70, 40), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -4), QPointF(0.6, -6.2));
        body(p, ellipse(QPointF(2.2, -5.4), 1.9, 0.9), QColor(110, 190, 90), 0.7);
        break;
    }
    case SnackKind::Carrot: {
        QPainterPath c;
        c.moveTo(-2.8, -4);
        c.quadTo(0, -5, 2.8, -4);
        c.lineTo(0.3, 7);
        c.closeSubpath();
        p.rotate(-35);
        body(p, c, QColor(250, 140, 50), 1.0);
        body(p, ellipse(QPointF(-1.2, -6), 1.2, 2.4), QColor(110, 190, 90), 0.7);
        body(p, ellipse(QPointF(1.2, -6), 1.2, 2.4), QColor(110, 190, 90), 0.7);
        break;
    }
    case SnackKind::Seed: {
        QPainterPath sd;
        sd.moveTo(0, -6);
        sd.quadTo(4.2, -1, 0, 6);
        sd.quadTo(-4.2, -1, 0, -6);
        p.rotate(20);
        body(p, sd, QColor(70, 66, 70), 1.0);
        p.setPen(QPen(QColor(230, 226, 210), 0.9));
        p.drawLine(QPointF(-1.2, -3), QPointF(-1.2, 3));
        p.drawLine(QPointF(1.2, -3), QPointF(1.2, 3));
        break;
    }
    case SnackKind::Berry: {
        for (int i = 0; i < 3; ++i)
            body(p, ellipse(QPointF(-2.4 + i * 2.4, (i == 1) ? -1.6 : 1.0), 2.6, 2.6), QColor(120, 70, 190), 0.9);
        body(p, ellipse(QPointF(0, -4.6), 2.2, 1.0), QColor(110, 190, 90), 0.7);
        break;
    }
    case SnackKind::RiceBall: {
        QPainterPath r;
        r.moveTo(0, -6);
        r.quadTo(6.5, 3.5, 5, 5);
        r.quadTo(0, 6.2, -5, 5);
        r.quadTo(-6.5, 3.5, 0, -6);
        body(p, r, QColor(246, 244, 236), 1.0);
        QPainterPath nori;
        nori.addRect(QRectF(-2.6, 1.2, 5.2, 4.6));
        body(p, nori, QColor(50, 70, 60), 0.6);
        break;
    }
    case SnackKind::Candied: {
        p.setPen(QPen(QColor(190, 150, 100), 1.0));
        p.drawLine(QPointF(0, 9), QPointF(0, -9));
        for (int i = 0; i < 3; ++i)
            body(p, ellipse(QPointF(0, -6 + i * 4.2), 2.6, 2.3), QColor(230, 40, 60), 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 160));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(-0.9, -6.8 + i * 4.2), 0.8, 0.5);
        break;
    }
    case SnackKind::Cookie: {
        QPainterPath g;
        g.addEllipse(QPointF(0, -4), 3, 2.8);
        g.addRoundedRect(QRectF(-2.6, -2, 5.2, 6.5), 1.5, 1.5);
        g.addRoundedRect(QRectF(-5.5, -1.6, 11, 2.6), 1.3, 1.3);
        g.setFillRule(Qt::WindingFill);
        g = g.simplified();
        body(p, g, QColor(196, 128, 70), 1.0);
        p.setPen(QPen(QColor(246, 240, 236), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-4.6, -0.3), QPointF(-3.4, -0.3));
        p.drawLine(QPointF(3.4, -0.3), QPointF(4.6, -0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 30));
        p.drawEllipse(QPointF(-1, -4.4), 0.5, 0.5);
        p.drawEllipse(QPointF(1, -4.4), 0.5, 0.5);
        break;
    }
    }
    p.restore();
}
