#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

// What the desktop tells about the user and the other programs' windows around a pet: whether an
// always-on-top window of another program covers a point, whether the left button is held, and how
// long ago the user last touched keyboard or mouse. Desktop: the X server through xcb, in-process.
// Sim: a scripted desktop.
namespace Platform::Presence {

struct StackedWindow
{
    quint64 id = 0;
    QRect frame;            // in global screen pixels
    bool mapped = true;
    bool hidden = false;    // _NET_WM_STATE_HIDDEN (minimised)
    bool above = false;     // _NET_WM_STATE_ABOVE (always on top)
    bool desktop = false;   // _NET_WM_WINDOW_TYPE_DESKTOP (the desktop's own window)
};

// The first mapped, not hidden window from the top that contains `point`: false when none is
// known or it is one of ours (`isOwn`), else whether it stays on top.
bool isUnderTopmostWindow(const QPoint& point, const std::function<bool(quint64 id)>& isOwn);
// The same walk over a given stacking, top first.
bool isUnderTopmostWindow(const QList<StackedWindow>& topFirst, const QPoint& point,
                          const std::function<bool(quint64 id)>& isOwn);
// Whether the point shows the bare desktop: no window over it, or the desktop's own window.
bool isBareDesktopAt(const QPoint& point);
// The same over a given stacking, top first.
bool isBareDesktopAt(const QList<StackedWindow>& topFirst, const QPoint& point);
// False when not known.
bool leftButtonHeld();
// Milliseconds since the last keyboard or mouse input; -1 when it cannot be read.
qint64 msSinceLastInput();
// Where the mouse pointer is, in global screen pixels.
QPoint pointerPos();

// Sim backend: the desktop the next queries see.
void simSetWindows(const QList<StackedWindow>& topFirst);
void simSetLeftButtonHeld(bool held);
void simSetMsSinceLastInput(qint64 ms);
void simSetFullscreenForeground(bool fullscreen);
void simSetPointerPos(const QPoint& global);

// The active window as the full-screen test sees it.
struct ForegroundWindow
{
    enum Type { Normal, Desktop, Dock };
    QRect frame;                // in global screen pixels
    Type type = Normal;
    bool fullscreenState = false; // _NET_WM_STATE_FULLSCREEN
    bool decorated = true;        // the window manager draws a title bar or border around it
};

// A window in front counts as full screen when it is neither the desktop's own nor a dock and it
// is in the full-screen state, or, undecorated, covers the whole of `monitor` (the rectangle of the
// monitor it lies on, not the work area).
bool coversMonitor(const ForegroundWindow& window, const QRect& monitor);
// The screen the frame overlaps most (the first screen when it overlaps none); null without screens.
QRect nearestMonitor(const QRect& frame);

// Sim backend: the active window of the scripted desktop; the full-screen test applies the rule
// to it on the screen it overlaps most. Null: no active window.
void simSetForegroundWindow(const ForegroundWindow* window);

} // namespace Platform::Presence

namespace Platform {

// Whether the window in front is a full-screen program: the active window, not the desktop's own,
// is in the full-screen state or, undecorated, covers its whole monitor. False when the
// desktop does not tell (Wayland, no window manager answer).
bool isFullscreenForeground();

} // namespace Platform

namespace Platform {

class PresenceBackend
{
public:
    virtual ~PresenceBackend() = default;
    // Top first; empty when not known.
    virtual QList<Presence::StackedWindow> stacking() = 0;
    // Whether no window, or only the desktop's own, is over the point.
    virtual bool bareDesktopAt(const QPoint& point) = 0;
    virtual bool leftButtonHeld() = 0;
    virtual qint64 msSinceLastInput() = 0;
    virtual bool fullscreenForeground() = 0;
    virtual QPoint pointerPos() = 0;
};

} // namespace Platform
