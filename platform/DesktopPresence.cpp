#include "platform/DesktopPresence.h"

#include "platform/Backends.h"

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

} // namespace Platform::Presence

namespace Platform {

bool isFullscreenForeground()
{
    return backends().presence.fullscreenForeground();
}

} // namespace Platform
