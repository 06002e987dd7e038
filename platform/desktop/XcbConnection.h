#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Platform {

// A connection of our own to the X server of DISPLAY, closed when it goes; null when none is reached.
struct XcbConnection
{
    XcbConnection()
    {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
        screen = screenNumber;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        root = it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
    }
    ~XcbConnection()
    {
        if (connection)
            xcb_disconnect(connection);
    }
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    // XCB_ATOM_NONE when the server does not know it.
    xcb_atom_t atom(const QByteArray& name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection = nullptr;
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
};

} // namespace Platform
