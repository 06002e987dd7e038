#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRadialGradient>

// Strokes the scene generators (rooms, wallpapers) paint with.
namespace Scenes {

// A soft round light: `colour` at the centre, fading to nothing at `radius`.
inline void glow(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), g);
}

} // namespace Scenes
