#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <functional>

namespace Platform {

// A connection of our own to the X server of the xcb platform, whose events are read on the GUI
// thread as they come. Opened on first use, kept for the process.
class XcbConnection
{
public:
    using Handler = std::function<void(xcb_generic_event_t* event)>;

    ~XcbConnection();
    // False when the program does not run on xcb or the server cannot be reached.
    bool open();
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_key_symbols_t* keySymbols();
    // XCB_ATOM_NONE when the server does not know it.
    xcb_atom_t atom(const char* name) const;
    // The running window manager lists the hint in `_NET_SUPPORTED` (it may change with the manager).
    bool windowManagerSupports(const char* hint) const;
    // The window a WINDOW property of `window` names; XCB_NONE when unset.
    xcb_window_t windowProperty(xcb_window_t window, const char* property) const;
    // Each event goes to the handler and is freed after it; a null handler stops reading.
    void watch(Handler handler);
    // Watches the root for changes of one of its properties, as the connection's handler; false
    // when the server does not know the property.
    bool watchRootProperty(const char* property, std::function<void()> changed);
    // Hands over what the connection has already queued (a reply read may queue events without the
    // socket becoming readable again).
    void drain();

private:
    bool m_tried = false;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_key_symbols_t* m_keySymbols = nullptr;
    QPointer<QSocketNotifier> m_notifier;
    Handler m_handler;
};

// The virtual-key codes the bindings and counters use, to and from X keysyms.
// The keysym a hot key is grabbed by; 0 for a code without one.
xcb_keysym_t keysymForVirtualKey(unsigned vk);
// The code a pressed key counts under; keys without one of their own count under 0xFF.
int virtualKeyForKeysym(xcb_keysym_t keysym);

} // namespace Platform
