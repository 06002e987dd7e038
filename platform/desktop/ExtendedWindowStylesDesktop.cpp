#include "platform/ExtendedWindowStyles.h"

#include "platform/Backends.h"

#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {
class ExtendedStylesDesktop final : public ExtendedStyles::Backend
{
public:
    void apply(QWidget* window, quint32 styles) override
    {
        if (styles & ExtendedStyles::NoActivate)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        // Set on the native window: changing the widget's flags would hide a shown window.
        if (QWindow* native = window->windowHandle()) {
            Qt::WindowFlags flags = native->flags() | Qt::WindowStaysOnTopHint;
            if (styles & ExtendedStyles::NoActivate)
                flags |= Qt::WindowDoesNotAcceptFocus;
            if (styles & ExtendedStyles::Transparent)
                flags |= Qt::WindowTransparentForInput;
            if (styles & ExtendedStyles::ToolWindow)
                flags |= Qt::Tool;
            if (flags != native->flags())
                native->setFlags(flags);
        }
        window->raise();
    }
};
} // namespace

ExtendedStyles::Backend& desktopExtendedStyles()
{
    static ExtendedStylesDesktop backend;
    return backend;
}

} // namespace Platform
