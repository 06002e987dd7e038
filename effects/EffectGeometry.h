#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// Where each effect window around a pet goes: sizes from the pet, kept on the screen's available
// area. Pure functions of their arguments; a null area means no screen and no clamp.
namespace Desktop::EffectGeometry {

enum class Edges { All, NoBottom };

// Moved, never resized, edge by edge (left, right, top, bottom): a window larger than the area ends
// flush with its right (bottom) edge.
QRect keptInArea(QRect rect, const QRect& area, Edges edges = Edges::All);
// The union of the screens' full geometries; 0,0 1x1 when there is none.
QRect overlayArea(const QList<QRect>& screens);

// A window placed around the pet and the point of the pet its effect starts from, in the window's
// coordinates: the point stays on the pet however far the window was moved to keep it on screen.
struct Anchored
{
    QRect window;
    QPointF anchor;
};
// The anchor: the pet's feet.
Anchored levelUpWindow(const QRect& pet, const QRect& area);
// The anchor: the pot's rim, `rimFraction` of the plant's height down from its top.
Anchored sparkleWindow(const QRect& plant, double rimFraction, const QRect& area);
QRect sleepZzzWindow(const QRect& pet, const QRect& area);
double sleepZzzGlyphSize(const QRect& pet);
// A picture of `size` wide and `height` high whose bottom centre stands on the anchor.
QRect foodPopWindow(const QPoint& anchor, int size, int height, const QRect& area);
// The point under the bottom centre of a food's visible part (`content`) following the cursor, so
// that part stays inside the area (above the task bar).
QPoint groundPoint(const QPoint& cursor, const QSize& content, const QRect& area);

// A local firework show: a square of trunc(11 m + 0.5) px, 320..1400, m the pet's larger side,
// centred on the pet's foot point (bottom centre) and moved into the area.
int fireworkLocalSide(const QSize& pet);
QPoint fireworkFootPoint(const QRect& pet);
QRect fireworkLocalWindow(const QRect& pet, const QRect& area);

// The live screens: the available area of the screen at a point (else the primary screen's), the
// primary screen's, and the full geometries of them all.
QRect availableAreaAt(const QPoint& point);
QRect primaryAvailableArea();
// The available area of the screen at a point; null when no screen lies there.
QRect availableAreaUnder(const QPoint& point);
QList<QRect> screenGeometries();

} // namespace Desktop::EffectGeometry
