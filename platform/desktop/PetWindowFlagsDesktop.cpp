#include "platform/PetWindowFlags.h"

#include "core/Logger.h"
#include "platform/Backends.h"
#include "platform/desktop/XcbConnection.h"

#include <QGuiApplication>
#include <QHash>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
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
        // The window manager would frame it, and the frame has a shape of its own: such a window
        // is override-redirect (which takes effect when it is next mapped).
        Qt::WindowFlags flags = handle->flags() | Qt::WindowStaysOnTopHint;
        if (styles & EffectStyle::NoActivate)
            flags |= Qt::WindowDoesNotAcceptFocus;
        if (styles & EffectStyle::ToolWindow)
            flags |= Qt::Tool;
        if (styles & EffectStyle::Transparent)
            flags |= Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint;
        if (flags != handle->flags())
            handle->setFlags(flags);
        window->raise();
    }

    // Qt has no input shape apart from the empty one; it is sent on a connection of our own. Qt
    // syncs with the server when it creates a native window, so the window exists for this one.
    void setInputShape(QWidget* window, const QRegion& shape) override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        const auto id = xcb_window_t(window->winId());
        auto sent = m_sent.find(window);
        if (sent == m_sent.end()) {
            QObject::connect(window, &QObject::destroyed, [this, window] { m_sent.remove(window); });
            sent = m_sent.insert(window, {});
        } else if (sent->window == id && sent->shape == shape) {
            return;
        }
        if (!m_x.open())
            return;
        QVector<xcb_rectangle_t> rects;
        rects.reserve(shape.rectCount());
        for (const QRect& r : shape)
            rects.append({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_shape_rectangles(m_x.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             uint32_t(rects.size()), rects.constData());
        xcb_flush(m_x.get());
        *sent = {id, shape};
    }

    void inputShapeReset(QWidget* window) override
    {
        const auto sent = m_sent.find(window);
        if (sent != m_sent.end())
            *sent = {};
    }

    std::optional<QPoint> desktopPosition(QWidget* window) override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_x.open())
            return std::nullopt;
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_x.get(), xcb_translate_coordinates(m_x.get(), xcb_window_t(window->winId()), m_x.root(), 0, 0), nullptr);
        if (!origin)
            return std::nullopt;
        const QPoint device(origin->dst_x, origin->dst_y);
        std::free(origin);
        // Qt's geometry is in device-independent pixels.
        return device / window->devicePixelRatioF();
    }

private:
    struct Sent
    {
        xcb_window_t window = XCB_NONE;
        QRegion shape;
    };
    XcbConnection m_x;
    QHash<const QWidget*, Sent> m_sent;
};
} // namespace

PetWindowBackend& desktopPetWindow()
{
    static PetWindowDesktop backend;
    return backend;
}

} // namespace Platform
