#pragma once

#include <QStringList>
#include <QtGlobal>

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

// Sim backend: the active window, set by the tests and by each request, and the requests in order
// ("activate W T").
void simSetActiveWindow(quint64 window);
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
};

} // namespace Platform
