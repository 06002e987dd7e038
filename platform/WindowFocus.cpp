#include "platform/WindowFocus.h"

#include "platform/Backends.h"

#include <QWidget>

namespace Platform::Focus {

quint64 activeWindow()
{
    return backends().focus.activeWindow();
}

void activate(QWidget* window, quint32 userTime)
{
    if (window)
        backends().focus.activate(window, userTime);
}

void activateId(quint64 window, quint32 userTime)
{
    if (window)
        backends().focus.activateId(window, userTime);
}

} // namespace Platform::Focus
