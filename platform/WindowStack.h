#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

// The desktop's stacking order of the program's own windows: which of them lie on top, putting one
// directly below another, raising one. Desktop: EWMH through the window manager when one runs,
// else the X server's own stacking. Sim: an ordered stack the tests set and read back.
namespace Platform::WindowStack {

// The program's own visible always-on-top top-level windows, top first, as the desktop stacks
// them; empty when the desktop does not tell.
QList<quint64> ownTopmostTopDown();
// Puts `window` directly below `sibling` without moving, sizing or activating it.
void placeBelow(quint64 window, quint64 sibling);
// Raises a shown window above the others; its stays-on-top hint is kept (set when missing).
void raiseTopmost(QWidget* window);
// Calls `restacked` each time the desktop tells that it stacked its windows anew (a window taken
// in, raised or focused), once for a burst of such news; nothing where the desktop does not tell.
// A later call replaces the earlier one.
void followRestacking(std::function<void()> restacked);
// Makes a framed window of the program (the tools window, the shop) a window of its own, not yet
// shown: a dialog without a parent is the transient of every window of the program, which the
// window managers lift into the highest layer among them, over the always-on-top pets.
void standAlone(QWidget* window);

// Sim backend: the stack (top first) and every request made of it, in order ("below W S", "raise W").
void simSetStack(const QList<quint64>& topFirst);
QList<quint64> simStack();
QStringList simRequests();
// Tells the follower set by followRestacking that the stack changed, as a desktop would.
void simRestacked();

} // namespace Platform::WindowStack

namespace Platform {

class WindowStackBackend
{
public:
    virtual ~WindowStackBackend() = default;
    // Every top-level window the desktop stacks, top first; empty when not known.
    virtual QList<quint64> topFirst() = 0;
    virtual void placeBelow(quint64 window, quint64 sibling) = 0;
    virtual void raise(QWidget* window) = 0;
    virtual void followRestacking(std::function<void()> restacked) = 0;
};

} // namespace Platform
