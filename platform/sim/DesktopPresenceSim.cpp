#include "platform/DesktopPresence.h"

#include "platform/Backends.h"

namespace Platform {

using Presence::StackedWindow;

namespace {
// Scripted by the tests; GUI thread only.
class PresenceSim final : public PresenceBackend
{
public:
    QList<StackedWindow> stacking() override { return windows; }
    bool bareDesktopAt(const QPoint& point) override { return Presence::isBareDesktopAt(windows, point); }
    bool leftButtonHeld() override { return leftHeld; }
    qint64 msSinceLastInput() override { return idleMs; }
    bool fullscreenForeground() override
    {
        if (fullscreen)
            return true;
        return active && Presence::coversMonitor(foreground, Presence::nearestMonitor(foreground.frame));
    }
    QPoint pointerPos() override { return pointer; }

    QList<StackedWindow> windows;
    bool leftHeld = false;
    qint64 idleMs = 0;
    bool fullscreen = false;
    QPoint pointer;
    bool active = false;
    Presence::ForegroundWindow foreground;
};

PresenceSim& sim()
{
    static PresenceSim backend;
    return backend;
}
} // namespace

PresenceBackend& simPresence()
{
    return sim();
}

void Presence::simSetWindows(const QList<StackedWindow>& topFirst)
{
    sim().windows = topFirst;
}

void Presence::simSetLeftButtonHeld(bool held)
{
    sim().leftHeld = held;
}

void Presence::simSetMsSinceLastInput(qint64 ms)
{
    sim().idleMs = ms;
}

void Presence::simSetFullscreenForeground(bool fullscreen)
{
    sim().fullscreen = fullscreen;
}

void Presence::simSetPointerPos(const QPoint& global)
{
    sim().pointer = global;
}

void Presence::simSetForegroundWindow(const ForegroundWindow* window)
{
    sim().active = window != nullptr;
    sim().foreground = window ? *window : ForegroundWindow();
}

} // namespace Platform
