#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

// Which window has the keyboard, and handing it to a window as the user's answer to a key press or
// click. Window managers that keep a window from taking the focus on its own still let it go to one
// asked for with the time of that press. Desktop: `_NET_ACTIVE_WINDOW` when the window manager lists
// it in `_NET_SUPPORTED`, else the X server's input focus. Sim: an active window the tests set, and
// every request recorded.
namespace Platform::Focus {

// The window that has the keyboard; 0 when none or not known.
quint64 activeWindow();
// Gives the keyboard to a shown window of ours, asked for by the user's press at `userTime` (the
// server time of the key press or click; 0 when not known). A window the desktop has not mapped
// yet gets it once it is.
void activate(QWidget* window, quint32 userTime);
// Gives the keyboard to another program's window, as the one that had it before ours took it, on
// the user's behalf (as a pager asks).
void activateId(quint64 window, quint32 userTime);

// The program's unframed windows (the pets and what stands beside them: nests, badges, bubbles,
// cards, toasts, effects, overlays) never take the keyboard: the window manager is told as each is
// mapped, so it neither focuses one as it maps nor lists it in its window switcher. The exceptions
// are those marked by takesKeyboard; framed windows keep the keyboard as the toolkit gives it.
// Clicks and drags reach the windows as before. Called once, when the application exists.
void keepKeyboardWithTheUser();
// Marks an unframed window the user types into when it opens (the command box, the ruler).
void takesKeyboard(QWidget* window);
// Whether `window` is one the rule keeps off the keyboard.
bool refusesKeyboard(const QWidget* window);

// Notes the window that has the keyboard as the user presses a key or button meant for the
// program: the window a box that opens on it gives the keyboard back to. Where the desktop tells,
// each window that gets the keyboard is noted as well, so a window manager that hands the
// keyboard to the clicked window before the program hears of the click changes nothing. When one
// of the program's unframed windows has it, the earlier note stands; when the desktop handed it
// to one that takes none, it goes back to the noted window a moment later.
void noteKeyboardOwner();
// The window noted last; 0 when none.
quint64 keyboardOwner();

// Sim backend: the active window, set by the tests and by each request, and the requests in order
// ("activate W T").
void simSetActiveWindow(quint64 window);
// The desktop hands the keyboard to a window on its own, as i3 does as the pointer enters one.
void simDesktopActivates(quint64 window);
QStringList simRequests();

} // namespace Platform::Focus

namespace Platform {

class FocusBackend
{
public:
    virtual ~FocusBackend() = default;
    virtual quint64 activeWindow() = 0;
    virtual void activate(QWidget* window, quint32 userTime) = 0;
    virtual void activateId(quint64 window, quint32 userTime) = 0;
    // Tells the window manager that the shown but not yet mapped `window` takes no keyboard, as far
    // as the window flags do not already say so.
    virtual void refuseKeyboard(QWidget* window) = 0;
    // Calls `changed` with the window that has the keyboard each time the desktop hands it to
    // another, where the desktop tells.
    virtual void followActiveWindow(std::function<void(quint64 window)> changed) = 0;
};

} // namespace Platform
