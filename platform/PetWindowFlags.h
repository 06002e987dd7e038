#pragma once

#include <QList>
#include <QPoint>
#include <QRegion>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

// How the desktop shows the pets' small always-on-top windows.
namespace Platform {

// Frameless tool window that stays on top, has a translucent background and takes no focus when shown.
// At the first expose after each show the window is asked once more to where it was put, when the
// desktop has it elsewhere.
void applyPetWindowFlags(QWidget* window);

// Calls `call` (from the event loop) each time a window with the pets' flags has been shown and
// the window manager has taken it in, at its first expose after the show: a window manager stacks a
// window as it takes it in, over what the program had stacked before.
void whenTakenIn(QWidget* window, std::function<void()> call);

// The shell's small always-on-top windows beside the pets (the nest, the camera button): the pets'
// flags, and they never take the focus.
void applyShellWindowFlags(QWidget* window);
// Lets the mouse reach the window again: clears Qt's mouse transparency and, once the native window
// exists, its input transparency (an empty input shape on X11).
void makeClickable(QWidget* window);

// Cuts a top-level window to `shape` on the native window only. The widget keeps painting and
// flushing whole rectangles (the server cuts them), where a widget mask would clip every flush
// to the outline and send one picture per rectangle of it. An empty shape means no cut at all.
void setWindowShape(QWidget* window, const QRegion& shape);
// The outline the window is cut to by either means; its whole rectangle when it is not cut.
QRegion windowShape(const QWidget* window);
// Lets the mouse reach a top-level window only inside `shape` (empty: nowhere), while the window
// still shows whole: a compositor blends the clear pixels, and clicks on them reach the window
// below. Sent only when it differs from the last shape sent for the same native window.
void setInputShape(QWidget* window, const QRegion& shape);
// Moves a top-level window's top-left (as QWidget::move takes it) to `topLeft` with one request to
// the desktop, without the size hints the toolkit sends with each of its moves. True when pos()
// tells the new place at once; false when it follows once the desktop reports the move, the
// moves asked before it reported first.
bool moveWindow(QWidget* window, const QPoint& topLeft);
// Sim backend: moves by moveWindow take effect when the event loop next runs, as on a desktop
// (off: at once).
void simDeferMoves(bool defer);
// Sim backend: the last input shape set on a living window; null when none was set.
std::optional<QRegion> simInputShape(const QWidget* window);
// Sim backend: where the simulated desktop has the window from now on, until a move request (unset:
// it cannot tell).
void simSetDesktopPosition(const QWidget* window, const QPoint& topLeft);

// Gives every window beside the pets (a frameless tool window on top that the window manager
// manages: the pets, their nests, bubbles, badges, cards) the manners the common window managers
// keep: shown as an ordinary window, never hidden as a tool palette of an inactive program, out of
// the taskbar and the pager, and at the size it asks for. The windows the user works in are
// framed and keep their taskbar buttons. Called once, when the application exists.
void keepWindowManners();

// Whether a compositing manager blends translucent windows. Without one the pets cut their window
// to the drawn pixels (a shape mask) so the surround stays see-through. Asked once per process.
bool desktopComposites();

// The extended styles of the effect windows around a pet, in the bits the effects combine.
namespace EffectStyle {
inline constexpr quint32 NoActivate = 0x08000000;  // never activated, never focused
inline constexpr quint32 Layered = 0x00080000;     // blended with what lies below
inline constexpr quint32 ToolWindow = 0x00000080;  // no task bar entry
inline constexpr quint32 Transparent = 0x00000020; // the mouse passes through to the window below
inline constexpr quint32 ClickThrough = NoActivate | Layered | ToolWindow | Transparent;
inline constexpr quint32 TakesMouse = NoActivate | Layered | ToolWindow;
} // namespace EffectStyle

// Adds the styles to a created window and places it above every other window; adding more later
// (a thrown paper plane lets the mouse through) keeps what was applied before. A window that lets
// the mouse through is left unmanaged by the window manager (override-redirect on X11), whose frame
// would take every click; the styles must then come before the window is first shown.
void applyEffectWindowStyles(QWidget* window, quint32 styles);
// Sim backend: the styles of each call for a living window, in order.
QList<quint32> simEffectWindowStyles(const QWidget* window);

class PetWindowBackend
{
public:
    virtual ~PetWindowBackend() = default;
    virtual bool composites() = 0;
    virtual void applyEffectStyles(QWidget* window, quint32 styles) = 0;
    virtual void setInputShape(QWidget* window, const QRegion& shape) = 0;
    virtual bool moveWindow(QWidget* window, const QPoint& topLeft) = 0;
    // The toolkit has reset the window's input shape (by taking its input transparency away).
    virtual void inputShapeReset(QWidget* window) = 0;
    virtual void keepWindowManners() = 0;
    // Where the desktop has the top-left of the window's own area, in its coordinates; nothing
    // when it cannot tell.
    virtual std::optional<QPoint> desktopPosition(QWidget* window) = 0;
};

} // namespace Platform
