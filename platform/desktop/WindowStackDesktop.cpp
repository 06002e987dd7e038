#include "platform/WindowStack.h"

#include "platform/Backends.h"
#include "platform/DesktopPresence.h"
#include "platform/desktop/XcbConnection.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Platform {

namespace {
// The stacking comes from the presence service's walk; restacking needs a connection of its own,
// opened on first use and kept.
class WindowStackDesktop final : public WindowStackBackend
{
public:
    QList<quint64> topFirst() override
    {
        QList<quint64> ids;
        for (const Presence::StackedWindow& w : backends().presence.stacking())
            ids.append(w.id);
        return ids;
    }

    void placeBelow(quint64 window, quint64 sibling) override
    {
        XcbConnection* x = connection();
        if (!x)
            return;
        if (windowManagerRuns(*x)) {
            // A managed window is restacked by asking the window manager; it owns the frames.
            const xcb_atom_t restack = x->atom("_NET_RESTACK_WINDOW");
            if (restack == XCB_ATOM_NONE)
                return;
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = xcb_window_t(window);
            event.type = restack;
            event.data.data32[0] = 2; // a direct request, as a pager makes it
            event.data.data32[1] = xcb_window_t(sibling);
            event.data.data32[2] = XCB_STACK_MODE_BELOW;
            xcb_send_event(x->get(), 0, x->root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
        } else {
            const uint32_t values[] = {uint32_t(sibling), XCB_STACK_MODE_BELOW};
            xcb_configure_window(x->get(), xcb_window_t(window),
                                 XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        }
        xcb_flush(x->get());
    }

    void raise(QWidget* window) override
    {
        if (!window->isVisible())
            window->show();
        window->raise();
    }

private:
    XcbConnection* connection() { return m_x.open() ? &m_x : nullptr; }

    // EWMH: a running window manager names its check window on the root.
    static bool windowManagerRuns(const XcbConnection& x)
    {
        const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
        if (check == XCB_ATOM_NONE)
            return false;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            x.get(), xcb_get_property(x.get(), 0, x.root(), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool runs = reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4;
        std::free(reply);
        return runs;
    }

    XcbConnection m_x;
};
} // namespace

WindowStackBackend& desktopWindowStack()
{
    static WindowStackDesktop backend;
    return backend;
}

} // namespace Platform
