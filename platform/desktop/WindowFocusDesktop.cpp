#include "platform/WindowFocus.h"

#include "platform/Backends.h"
#include "platform/desktop/XcbConnection.h"

#include <QEvent>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace Platform {

namespace {
// Sends the request once the window shows: a window manager drops a request for a window it does
// not manage yet, and the toolkit maps a shown window on its own connection, later than ours.
class WhenExposed final : public QObject
{
public:
    WhenExposed(QWindow* window, std::function<void()> send)
        : QObject(window)
        , m_send(std::move(send))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            m_send();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_send;
};

class FocusDesktop final : public FocusBackend
{
public:
    quint64 activeWindow() override
    {
        XcbConnection* x = connection();
        if (!x)
            return 0;
        // Changes queued behind an earlier reply are told first.
        x->drain();
        if (x->windowManagerSupports("_NET_ACTIVE_WINDOW"))
            return x->windowProperty(x->root(), "_NET_ACTIVE_WINDOW");
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return focus == x->root() || focus == XCB_INPUT_FOCUS_POINTER_ROOT ? 0 : focus;
    }

    void activate(QWidget* window, quint32 userTime) override
    {
        const quint64 id = quint64(window->winId());
        QWindow* handle = window->windowHandle();
        if (!handle || handle->isExposed()) {
            request(id, userTime, FromApplication);
            return;
        }
        // One wait a window: a later request replaces the earlier one.
        delete handle->findChild<WhenExposed*>(QString(), Qt::FindDirectChildrenOnly);
        new WhenExposed(handle, [this, id, userTime] { request(id, userTime, FromApplication); });
    }

    // Another program's window is asked for as the user's own act: the window managers that weigh
    // an application's request against the focused window's last input refuse one for a window
    // the user worked in before ours.
    void activateId(quint64 window, quint32 userTime) override { request(window, userTime, OnUsersBehalf); }

    // Qt's input hint follows the window flag, but the toolkit offers every window the take-focus
    // protocol, and a window manager focuses such a window on a click (or as it maps) and lists it
    // in its switcher (kwin), whatever the hint says. The toolkit writes the protocols only as it
    // creates the native window, so each native window loses it once.
    void refuseKeyboard(QWidget* window) override
    {
        QWindow* handle = window->windowHandle();
        XcbConnection* x = connection();
        const auto id = xcb_window_t(handle->winId());
        if (!x || handle->property(ProtocolsChecked).toULongLong() == id)
            return;
        handle->setProperty(ProtocolsChecked, quint64(id));
        const xcb_atom_t protocols = x->atom("WM_PROTOCOLS");
        const xcb_atom_t takeFocus = x->atom("WM_TAKE_FOCUS");
        if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
            return;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            x->get(), xcb_get_property(x->get(), 0, id, protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
        if (!reply)
            return;
        QVector<xcb_atom_t> kept;
        bool offered = false;
        if (reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
                offered = offered || atoms[i] == takeFocus;
                if (atoms[i] != takeFocus)
                    kept.append(atoms[i]);
            }
        }
        std::free(reply);
        if (!offered)
            return;
        xcb_change_property(x->get(), XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                            kept.constData());
        // Done on the server before Qt, on its own connection, maps the window.
        std::free(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
    }

    void followActiveWindow(std::function<void(quint64)> changed) override
    {
        XcbConnection* x = connection();
        if (!x || !x->windowManagerSupports("_NET_ACTIVE_WINDOW"))
            return;
        m_activeChanged = std::move(changed);
        x->watchRootProperty("_NET_ACTIVE_WINDOW",
                             [this] { m_activeChanged(m_x.windowProperty(m_x.root(), "_NET_ACTIVE_WINDOW")); });
    }

private:
    // The sources of a `_NET_ACTIVE_WINDOW` request.
    static constexpr uint32_t FromApplication = 1;
    static constexpr uint32_t OnUsersBehalf = 2;
    // The native window whose protocols were last looked at.
    static constexpr const char* ProtocolsChecked = "_mb_protocols_checked";

    void request(quint64 window, quint32 userTime, uint32_t source)
    {
        XcbConnection* x = connection();
        if (!x)
            return;
        if (x->windowManagerSupports("_NET_ACTIVE_WINDOW")) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = xcb_window_t(window);
            event.type = x->atom("_NET_ACTIVE_WINDOW");
            event.data.data32[0] = source;
            event.data.data32[1] = userTime;
            event.data.data32[2] = x->windowProperty(x->root(), "_NET_ACTIVE_WINDOW");
            xcb_send_event(x->get(), 0, x->root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
        } else {
            xcb_set_input_focus(x->get(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window),
                                userTime ? userTime : XCB_CURRENT_TIME);
        }
        xcb_flush(x->get());
    }

    XcbConnection* connection() { return m_x.open() ? &m_x : nullptr; }

    XcbConnection m_x;
    std::function<void(quint64)> m_activeChanged;
};
} // namespace

FocusBackend& desktopFocus()
{
    static FocusDesktop backend;
    return backend;
}

} // namespace Platform
