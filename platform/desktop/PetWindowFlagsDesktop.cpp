#include "platform/PetWindowFlags.h"

#include "core/Logger.h"
#include "platform/Backends.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Platform {

namespace {
// The X11 rule: a compositing manager owns the selection _NET_WM_CM_S<screen>.
bool x11CompositorRunning()
{
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    bool owned = false;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (atom) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        if (owner) {
            owned = owner->owner != XCB_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

class PetWindowDesktop final : public PetWindowBackend
{
public:
    bool composites() override
    {
        // The headless platforms blend alpha themselves.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return true;
        const bool running = x11CompositorRunning();
        logInfo(LogCategory::Platform, running ? QStringLiteral("compositing manager found")
                                                    : QStringLiteral("no compositing manager: pets use shape masks"));
        return running;
    }

    void applyEffectStyles(QWidget* window, quint32 styles) override
    {
        if (styles & EffectStyle::NoActivate)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->winId();
        QWindow* handle = window->windowHandle();
        if (!handle)
            return;
        // On the native window: the widget's setWindowFlags would hide a shown window. An input-
        // transparent window has an empty X11 input shape; the stacking hint is _NET_WM_STATE_ABOVE.
        Qt::WindowFlags flags = handle->flags() | Qt::WindowStaysOnTopHint;
        if (styles & EffectStyle::NoActivate)
            flags |= Qt::WindowDoesNotAcceptFocus;
        if (styles & EffectStyle::ToolWindow)
            flags |= Qt::Tool;
        if (styles & EffectStyle::Transparent)
            flags |= Qt::WindowTransparentForInput;
        if (flags != handle->flags())
            handle->setFlags(flags);
        window->raise();
    }
};
} // namespace

PetWindowBackend& desktopPetWindow()
{
    static PetWindowDesktop backend;
    return backend;
}

} // namespace Platform
