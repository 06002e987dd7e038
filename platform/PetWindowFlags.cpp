#include "platform/PetWindowFlags.h"

#include "platform/Backends.h"

#include <QWidget>

namespace Platform {

void applyPetWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

void applyEffectWindowStyles(QWidget* window, quint32 styles)
{
    backends().petWindow.applyEffectStyles(window, styles);
}

bool desktopComposites()
{
    static const bool composites = backends().petWindow.composites();
    return composites;
}

} // namespace Platform
