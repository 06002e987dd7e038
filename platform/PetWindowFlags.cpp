#include "platform/PetWindowFlags.h"

#include "platform/Backends.h"

#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace Platform {

void applyPetWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

void applyShellWindowFlags(QWidget* window)
{
    applyPetWindowFlags(window);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void makeClickable(QWidget* window)
{
    window->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QWindow* handle = window->windowHandle();
    if (handle && handle->handle() && (handle->flags() & Qt::WindowTransparentForInput)) {
        handle->setFlags(handle->flags() & ~Qt::WindowTransparentForInput);
        backends().petWindow.inputShapeReset(window);
    }
}

void applyEffectWindowStyles(QWidget* window, quint32 styles)
{
    backends().petWindow.applyEffectStyles(window, styles);
}

void setWindowShape(QWidget* window, const QRegion& shape)
{
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setMask(shape);
}

QRegion windowShape(const QWidget* window)
{
    if (!window->mask().isEmpty())
        return window->mask();
    const QWindow* handle = window->windowHandle();
    return handle && !handle->mask().isEmpty() ? handle->mask() : QRegion(window->rect());
}

void setInputShape(QWidget* window, const QRegion& shape)
{
    backends().petWindow.setInputShape(window, shape);
}

void keepWindowManners()
{
    backends().petWindow.keepWindowManners();
}

bool desktopComposites()
{
    static const bool composites = backends().petWindow.composites();
    return composites;
}

} // namespace Platform
