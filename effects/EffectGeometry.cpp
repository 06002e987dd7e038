#include "effects/EffectGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Desktop::EffectGeometry {

QRect keptInArea(QRect rect, const QRect& area, Edges edges)
{
    if (area.isNull())
        return rect;
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    if (edges == Edges::All && rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    return rect;
}

QRect overlayArea(const QList<QRect>& screens)
{
    QRect all;
    for (const QRect& screen : screens)
        all = all.united(screen);
    return all.isEmpty() ? QRect(0, 0, 1, 1) : all;
}

namespace {
// `raw` kept in the area, with the point at the fractions of the raw window carried into the kept one.
Anchored anchoredIn(const QRect& raw, double across, double down, const QRect& area)
{
    const QRect window = keptInArea(raw, area);
    const QPointF moved(raw.topLeft() - window.topLeft());
    return {window, moved + QPointF(raw.width() * across, raw.height() * down)};
}
} // namespace

Anchored levelUpWindow(const QRect& pet, const QRect& area)
{
    const int width = std::max(3 * pet.width(), 170);
    const int height = std::max(2 * pet.height(), 190);
    return anchoredIn(QRect(pet.center().x() - width / 2, pet.bottom() - int(height * 0.7), width, height), 0.5, 0.7,
                      area);
}

Anchored sparkleWindow(const QRect& plant, double rimFraction, const QRect& area)
{
    const int width = std::max(2 * plant.width(), 120);
    const int height = std::max(plant.height() * 3 / 2, 130);
    const int top = plant.top() + int(plant.height() * rimFraction) - int(height * 0.76);
    return anchoredIn(QRect(plant.center().x() - width / 2, top, width, height), 0.5, 0.76, area);
}

QRect sleepZzzWindow(const QRect& pet, const QRect& area)
{
    const int width = std::max(int(pet.width() * 1.5), 72);
    const int height = std::max(int(pet.height() * 1.8), 64);
    const QRect raw(pet.left() - pet.width() / 6, pet.top() - int(pet.height() * 0.85), width, height);
    return keptInArea(raw, area, Edges::NoBottom);
}

double sleepZzzGlyphSize(const QRect& pet)
{
    return std::max(pet.height() * 0.14, 11.0);
}

QRect foodPopWindow(const QPoint& anchor, int size, int height, const QRect& area)
{
    return keptInArea(QRect(anchor.x() - size / 2, anchor.y() - height, size, height), area);
}

QPoint groundPoint(const QPoint& cursor, const QSize& content, const QRect& area)
{
    if (area.isNull())
        return cursor;
    const int half = content.width() / 2;
    const int left = area.left() + half;
    const int top = area.top() + content.height();
    return {std::clamp(cursor.x(), left, std::max(left, area.right() - half)),
            std::clamp(cursor.y(), top, std::max(area.bottom(), top))};
}

int fireworkLocalSide(const QSize& pet)
{
    const int m = std::max(pet.width(), pet.height());
    return std::clamp(int(m * 11.0 + 0.5), 320, 1400);
}

QPoint fireworkFootPoint(const QRect& pet)
{
    return {pet.center().x(), pet.bottom()};
}

QRect fireworkLocalWindow(const QRect& pet, const QRect& area)
{
    const int side = fireworkLocalSide(pet.size());
    const QPoint foot = fireworkFootPoint(pet);
    return keptInArea(QRect(foot.x() - side / 2, foot.y() - side / 2, side, side), area);
}

QRect availableAreaUnder(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->availableGeometry() : QRect();
}

QRect availableAreaAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect primaryAvailableArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> screenGeometries()
{
    QList<QRect> geometries;
    for (QScreen* screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return geometries;
}

} // namespace Desktop::EffectGeometry
