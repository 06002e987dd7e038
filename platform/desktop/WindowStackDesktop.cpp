#include "platform/WindowStack.h"

#include "platform/Backends.h"
#include "platform/DesktopPresence.h"
#include "platform/desktop/XcbConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        XcbConnection* x = connection();
        if (!x || !windowManagerRuns(*x) || x->windowManagerSupports("_NET_RESTACK_WINDOW"))
            return ids;
        return inFrameOrder(*x, ids);
    }

    void placeBelow(quint64 window, quint64 sibling) override
    {
        XcbConnection* x = connection();
        if (!x)
            return;
        if (!windowManagerRuns(*x)) {
            const uint32_t values[] = {uint32_t(sibling), XCB_STACK_MODE_BELOW};
            xcb_configure_window(x->get(), xcb_window_t(window),
                                 XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        } else if (x->windowManagerSupports("_NET_RESTACK_WINDOW")) {
            // A managed window is restacked by asking the window manager; it owns the frames.
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = xcb_window_t(window);
            event.type = x->atom("_NET_RESTACK_WINDOW");
            event.data.data32[0] = 2; // a direct request, as a pager makes it
            event.data.data32[1] = xcb_window_t(sibling);
            event.data.data32[2] = XCB_STACK_MODE_BELOW;
            xcb_send_event(x->get(), 0, x->root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
        } else {
            raiseAbove(*x, window, sibling);
        }
        xcb_flush(x->get());
        // The replies read here may have queued notices the socket will not announce again.
        x->drain();
    }

    void raise(QWidget* window) override
    {
        if (!window->isVisible())
            window->show();
        window->raise();
    }

    // A window manager publishes its stacking on the root each time it restacks; a burst of such
    // notices (and those our own restack causes) reaches the follower once.
    void followRestacking(std::function<void()> restacked) override
    {
        XcbConnection* x = connection();
        if (!x || !restacked)
            return;
        m_restacked = std::move(restacked);
        if (!m_burst) {
            m_burst = new QTimer(QCoreApplication::instance());
            m_burst->setSingleShot(true);
            m_burst->setInterval(0);
            QObject::connect(m_burst, &QTimer::timeout, m_burst, [this] {
                if (m_restacked)
                    m_restacked();
            });
        }
        x->watchRootProperty("_NET_CLIENT_LIST_STACKING", [this] { m_burst->start(); });
    }

private:
    // Where the window manager drops the request (xfwm4, marco, i3), the program's windows from
    // `sibling` up are raised again, lowest first, so they keep their order and `window` ends right
    // below them. xfwm4 and marco honour a plain raise of a client's own window; i3 ignores it but
    // passes a request on a window it does not manage through as asked, and its frames are such
    // windows: so each frame is raised as well. marco drops a client's raise while another
    // program's window is active and has had the user's input since the raised window last had
    // it; a pet shown without taking the keyboard has had none, so a click on the nest that marco
    // lifted over it would leave it there. The raised windows take the time of the user's last
    // press on `window`, the one the restack answers.
    void raiseAbove(const XcbConnection& x, quint64 window, quint64 sibling)
    {
        const uint32_t pressed = userTime(x, xcb_window_t(window));
        QSet<quint64> own;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->handle() && w->isVisible())
                own.insert(quint64(w->winId()));
        }
        const QList<quint64> stack = topFirst();
        const int at = stack.indexOf(sibling);
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        for (int i = at; i >= 0; --i) {
            if (stack.at(i) == window || !own.contains(stack.at(i)))
                continue;
            const auto id = xcb_window_t(stack.at(i));
            if (pressed && userTimeBefore(userTime(x, id), pressed))
                setUserTime(x, id, pressed);
            xcb_configure_window(x.get(), id, XCB_CONFIG_WINDOW_STACK_MODE, above);
            if (const xcb_window_t frame = frameOf(x, id); frame != id)
                xcb_configure_window(x.get(), frame, XCB_CONFIG_WINDOW_STACK_MODE, above);
        }
    }

    // The window whose `_NET_WM_USER_TIME` tells when `window` last had the user's input: the one
    // its `_NET_WM_USER_TIME_WINDOW` names, else itself.
    static xcb_window_t userTimeWindow(const XcbConnection& x, xcb_window_t window)
    {
        const xcb_window_t named = x.windowProperty(window, "_NET_WM_USER_TIME_WINDOW");
        return named ? named : window;
    }

    // 0 when not known.
    static uint32_t userTime(const XcbConnection& x, xcb_window_t window)
    {
        const xcb_atom_t atom = x.atom("_NET_WM_USER_TIME");
        if (atom == XCB_ATOM_NONE)
            return 0;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            x.get(), xcb_get_property(x.get(), 0, userTimeWindow(x, window), atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t time = 0;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            time = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return time;
    }

    static void setUserTime(const XcbConnection& x, xcb_window_t window, uint32_t time)
    {
        const xcb_atom_t atom = x.atom("_NET_WM_USER_TIME");
        if (atom != XCB_ATOM_NONE)
            xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, userTimeWindow(x, window), atom, XCB_ATOM_CARDINAL, 32,
                                1, &time);
    }

    // Server times wrap around; 0 is no time at all.
    static bool userTimeBefore(uint32_t time, uint32_t other) { return time == 0 || int32_t(time - other) < 0; }

    // Where frames were raised behind the window manager's back (see raiseAbove) its published
    // stacking no longer holds: the order of the frames on the server does.
    static QList<quint64> inFrameOrder(const XcbConnection& x, const QList<quint64>& clients)
    {
        QHash<xcb_window_t, quint64> clientOfFrame;
        for (quint64 id : clients)
            clientOfFrame.insert(frameOf(x, xcb_window_t(id)), id);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr);
        if (!tree)
            return clients;
        QList<quint64> topFirst;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0; --i) {
            if (const auto it = clientOfFrame.constFind(children[i]); it != clientOfFrame.constEnd())
                topFirst.append(*it);
        }
        std::free(tree);
        return topFirst;
    }

    // The child of the root that holds `window`: the frame a reparenting window manager put it in.
    static xcb_window_t frameOf(const XcbConnection& x, xcb_window_t window)
    {
        xcb_window_t at = window;
        while (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), at), nullptr)) {
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == x.root() || parent == XCB_NONE)
                return at;
            at = parent;
        }
        return window;
    }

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
    std::function<void()> m_restacked;
    QPointer<QTimer> m_burst;
};
} // namespace

WindowStackBackend& desktopWindowStack()
{
    static WindowStackDesktop backend;
    return backend;
}

} // namespace Platform
