#include "platform/WindowStack.h"

#include "platform/Backends.h"

#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace Platform::WindowStack {

QList<quint64> ownTopmostTopDown()
{
    QSet<quint64> own;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->isVisible() && (window->flags() & Qt::WindowStaysOnTopHint))
            own.insert(quint64(window->winId()));
    }
    QList<quint64> ours;
    if (own.isEmpty())
        return ours;
    for (quint64 id : backends().windowStack.topFirst()) {
        if (own.contains(id))
            ours.append(id);
    }
    return ours;
}

void placeBelow(quint64 window, quint64 sibling)
{
    if (window && sibling && window != sibling)
        backends().windowStack.placeBelow(window, sibling);
}

void followRestacking(std::function<void()> restacked)
{
    backends().windowStack.followRestacking(std::move(restacked));
}

void standAlone(QWidget* window)
{
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

void raiseTopmost(QWidget* window)
{
    if (!window)
        return;
    if (QWindow* handle = window->windowHandle(); handle && !(handle->flags() & Qt::WindowStaysOnTopHint))
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    backends().windowStack.raise(window);
}

} // namespace Platform::WindowStack
