#include "platform/DesktopPresence.h"

#include "platform/Backends.h"
#include "platform/desktop/XcbConnection.h"

#include <QByteArray>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform {

using Presence::StackedWindow;

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r)
{
    return Reply<T>(r, &std::free);
}

// One connection of our own to the X server, opened on first use and kept: the questions are few
// and short, and a connection per question would cost more than the answer.
class PresenceDesktop final : public PresenceBackend
{
public:
    QList<StackedWindow> stacking() override
    {
        if (!connect())
            return {};
        QList<xcb_window_t> bottomFirst = windowList(m_atoms.clientListStacking);
        if (bottomFirst.isEmpty())
            bottomFirst = rootChildren();
        QList<StackedWindow> topFirst;
        for (auto it = bottomFirst.crbegin(); it != bottomFirst.crend(); ++it)
            topFirst.append(describe(*it));
        return topFirst;
    }

    // One question: the top-level window the point lies in, if any, and for one whether it is the
    // desktop's own (such windows are left unframed by the window managers).
    bool bareDesktopAt(const QPoint& point) override
    {
        if (!connect())
            return false;
        auto hit = reply(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_root, m_root, int16_t(point.x()), int16_t(point.y())),
            nullptr));
        if (!hit)
            return false;
        if (hit->child == XCB_NONE)
            return true;
        return m_atoms.typeDesktop != XCB_NONE
               && atomList(hit->child, m_atoms.windowType, XCB_ATOM_ATOM).contains(m_atoms.typeDesktop);
    }

    bool leftButtonHeld() override
    {
        if (!connect())
            return false;
        auto pointer = reply(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        return pointer && (pointer->mask & XCB_BUTTON_MASK_1);
    }

    qint64 msSinceLastInput() override
    {
        if (!connect())
            return -1;
        auto info = reply(xcb_screensaver_query_info_reply(
            m_connection, xcb_screensaver_query_info(m_connection, m_root), nullptr));
        return info ? qint64(info->ms_since_user_input) : -1;
    }

    QPoint pointerPos() override { return QCursor::pos(); }

    bool fullscreenForeground() override
    {
        // Every pet asks on its own status tick: one look at the foreground serves all that ask
        // within a moment, shorter than that tick.
        if (m_fullscreenAsked.isValid() && m_fullscreenAsked.elapsed() < FullscreenAnswerMs)
            return m_fullscreenAnswer;
        m_fullscreenAnswer = lookAtForeground();
        m_fullscreenAsked.start();
        return m_fullscreenAnswer;
    }

private:
    static constexpr qint64 FullscreenAnswerMs = 1500;

    bool lookAtForeground()
    {
        if (!connect())
            return false;
        const QList<xcb_atom_t> active = windowList(m_atoms.activeWindow);
        if (active.isEmpty() || active.first() == XCB_NONE)
            return false;
        const xcb_window_t window = active.first();
        Presence::ForegroundWindow w;
        const QList<xcb_atom_t> types = atomList(window, m_atoms.windowType, XCB_ATOM_ATOM);
        if (m_atoms.typeDesktop != XCB_NONE && types.contains(m_atoms.typeDesktop))
            w.type = Presence::ForegroundWindow::Desktop;
        else if (m_atoms.typeDock != XCB_NONE && types.contains(m_atoms.typeDock))
            w.type = Presence::ForegroundWindow::Dock;
        w.fullscreenState = m_atoms.fullscreen != XCB_NONE
                            && atomList(window, m_atoms.wmState, XCB_ATOM_ATOM).contains(m_atoms.fullscreen);
        w.decorated = !undecorated(window) && hasFrameExtents(window);
        w.frame = describe(window).frame;
        return Presence::coversMonitor(w, deviceMonitor(w.frame));
    }

    struct Atoms
    {
        xcb_atom_t clientListStacking = XCB_NONE;
        xcb_atom_t wmState = XCB_NONE;
        xcb_atom_t above = XCB_NONE;
        xcb_atom_t hidden = XCB_NONE;
        xcb_atom_t activeWindow = XCB_NONE;
        xcb_atom_t fullscreen = XCB_NONE;
        xcb_atom_t windowType = XCB_NONE;
        xcb_atom_t typeDesktop = XCB_NONE;
        xcb_atom_t typeDock = XCB_NONE;
        xcb_atom_t motifHints = XCB_NONE;
        xcb_atom_t frameExtents = XCB_NONE;
    };

    // Motif hints are how a program asks the window manager for no title bar and no border.
    bool undecorated(xcb_window_t window)
    {
        if (m_atoms.motifHints == XCB_NONE)
            return false;
        auto r = reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_atoms.motifHints, XCB_ATOM_ANY, 0, 5), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 12)
            return false;
        const auto* hints = static_cast<const quint32*>(xcb_get_property_value(r.get()));
        constexpr quint32 DecorationsFlag = 2;
        return (hints[0] & DecorationsFlag) && hints[2] == 0;
    }

    // A window manager that frames a window tells the frame's widths; none told, or all zero, means
    // no frame.
    bool hasFrameExtents(xcb_window_t window)
    {
        if (m_atoms.frameExtents == XCB_NONE)
            return false;
        auto r = reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_atoms.frameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 16)
            return false;
        const auto* extents = static_cast<const quint32*>(xcb_get_property_value(r.get()));
        return extents[0] || extents[1] || extents[2] || extents[3];
    }

    // The screen the window overlaps most, in device pixels as X11 reports windows.
    static QRect deviceMonitor(const QRect& frame)
    {
        QRect best;
        qint64 bestArea = -1;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect logical = screen->geometry();
            const qreal ratio = screen->devicePixelRatio();
            const QRect device(logical.topLeft() * ratio, logical.size() * ratio);
            const QRect overlap = device.intersected(frame);
            const qint64 area = overlap.isValid() ? qint64(overlap.width()) * overlap.height() : 0;
            if (area > bestArea) {
                bestArea = area;
                best = device;
            }
        }
        return best;
    }

    bool connect()
    {
        if (m_tried)
            return m_connection != nullptr;
        m_tried = true;
        if (!m_x.open())
            return false;
        m_connection = m_x.get();
        m_root = m_x.root();
        m_atoms.clientListStacking = atom("_NET_CLIENT_LIST_STACKING");
        m_atoms.wmState = atom("_NET_WM_STATE");
        m_atoms.above = atom("_NET_WM_STATE_ABOVE");
        m_atoms.hidden = atom("_NET_WM_STATE_HIDDEN");
        m_atoms.activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_atoms.fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
        m_atoms.windowType = atom("_NET_WM_WINDOW_TYPE");
        m_atoms.typeDesktop = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
        m_atoms.typeDock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        m_atoms.motifHints = atom("_MOTIF_WM_HINTS");
        m_atoms.frameExtents = atom("_NET_FRAME_EXTENTS");
        return true;
    }

    xcb_atom_t atom(const QByteArray& name)
    {
        auto r = reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_NONE);
    }

    QList<xcb_atom_t> atomList(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
    {
        QList<xcb_atom_t> values;
        if (property == XCB_NONE)
            return values;
        auto r = reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 4096), nullptr));
        if (!r || r->format != 32)
            return values;
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        const int count = xcb_get_property_value_length(r.get()) / 4;
        for (int i = 0; i < count; ++i)
            values.append(data[i]);
        return values;
    }

    QList<xcb_window_t> windowList(xcb_atom_t property)
    {
        return atomList(m_root, property, XCB_ATOM_WINDOW);
    }

    // Without a window manager the root's own children are the top-level windows.
    QList<xcb_window_t> rootChildren()
    {
        QList<xcb_window_t> children;
        auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
        if (!tree)
            return children;
        const xcb_window_t* list = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            children.append(list[i]);
        return children;
    }

    StackedWindow describe(xcb_window_t window)
    {
        StackedWindow w;
        w.id = window;
        auto attributes = reply(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        w.mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        auto geometry = reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        auto origin = reply(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        if (geometry && origin)
            w.frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        const QList<xcb_atom_t> state = atomList(window, m_atoms.wmState, XCB_ATOM_ATOM);
        w.above = m_atoms.above != XCB_NONE && state.contains(m_atoms.above);
        w.hidden = m_atoms.hidden != XCB_NONE && state.contains(m_atoms.hidden);
        return w;
    }

    bool m_tried = false;
    XcbConnection m_x;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    Atoms m_atoms;
    QElapsedTimer m_fullscreenAsked;
    bool m_fullscreenAnswer = false;
};

} // namespace

PresenceBackend& desktopPresence()
{
    static PresenceDesktop backend;
    return backend;
}

} // namespace Platform
