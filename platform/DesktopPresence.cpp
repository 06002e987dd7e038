#include "platform/DesktopPresence.h"

#include "platform/Backends.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform::Presence {

bool isUnderTopmostWindow(const QPoint& point, const std::function<bool(quint64 id)>& isOwn)
{
    return isUnderTopmostWindow(backends().presence.stacking(), point, isOwn);
}

bool isUnderTopmostWindow(const QList<StackedWindow>& topFirst, const QPoint& point,
                          const std::function<bool(quint64 id)>& isOwn)
{
    for (const StackedWindow& w : topFirst) {
        if (!w.mapped || w.hidden || !w.frame.contains(point))
            continue;
        if (isOwn && isOwn(w.id))
            return false;
        return w.above;
    }
    return false;
}

bool isBareDesktopAt(const QPoint& point)
{
    return backends().presence.bareDesktopAt(point);
}

bool isBareDesktopAt(const QList<StackedWindow>& topFirst, const QPoint& point)
{
    for (const StackedWindow& w : topFirst) {
        if (w.mapped && !w.hidden && w.frame.contains(point))
            return w.desktop;
    }
    return true;
}

bool leftButtonHeld()
{
    return backends().presence.leftButtonHeld();
}

qint64 msSinceLastInput()
{
    return backends().presence.msSinceLastInput();
}

QPoint pointerPos()
{
    return backends().presence.pointerPos();
}

bool coversMonitor(const ForegroundWindow& window, const QRect& monitor)
{
    if (window.type != ForegroundWindow::Normal)
        return false;
    if (window.fullscreenState)
        return true;
    // Not the work area: a tiling window manager fills it with every window.
    return !window.decorated && window.frame.isValid() && monitor.isValid() && window.frame.contains(monitor);
}

QRect nearestMonitor(const QRect& frame)
{
    QRect best;
    qint64 bestArea = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(frame);
        const qint64 area = overlap.isValid() ? qint64(overlap.width()) * overlap.height() : 0;
        if (area > bestArea) {
            bestArea = area;
            best = screen->geometry();
        }
    }
    return best;
}

} // namespace Platform::Presence

namespace Platform {

bool isFullscreenForeground()
{
    return backends().presence.fullscreenForeground();
}

} // namespace Platform
