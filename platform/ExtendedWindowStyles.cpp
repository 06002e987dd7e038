#include "platform/ExtendedWindowStyles.h"

#include "platform/Backends.h"

namespace Platform::ExtendedStyles {

void apply(QWidget* window, quint32 styles)
{
    if (window)
        backends().extendedStyles.apply(window, styles);
}

} // namespace Platform::ExtendedStyles
