#include "platform/desktop/XcbConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {

XcbConnection::~XcbConnection()
{
    delete m_notifier.data();
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XcbConnection::open()
{
    if (m_tried)
        return m_connection != nullptr;
    m_tried = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(c);
        return false;
    }
    m_connection = c;
    m_root = screens.data->root;
    return true;
}

xcb_key_symbols_t* XcbConnection::keySymbols()
{
    if (!m_keySymbols && m_connection)
        m_keySymbols = xcb_key_symbols_alloc(m_connection);
    return m_keySymbols;
}

xcb_atom_t XcbConnection::atom(const char* name) const
{
    if (!m_connection)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

bool XcbConnection::windowManagerSupports(const char* hint) const
{
    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    const xcb_atom_t wanted = atom(hint);
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, wanted) != atoms + count;
    }
    std::free(reply);
    return found;
}

xcb_window_t XcbConnection::windowProperty(xcb_window_t window, const char* property) const
{
    const xcb_atom_t name = atom(property);
    if (name == XCB_ATOM_NONE)
        return XCB_NONE;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t found = XCB_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        found = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return found;
}

void XcbConnection::watch(Handler handler)
{
    m_handler = std::move(handler);
    if (!m_connection)
        return;
    if (!m_notifier) {
        // Parented to the application, so it goes before the event dispatcher does.
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read,
                                         QCoreApplication::instance());
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { drain(); });
    }
    m_notifier->setEnabled(bool(m_handler));
    drain();
}

bool XcbConnection::watchRootProperty(const char* property, std::function<void()> changed)
{
    const xcb_atom_t watched = atom(property);
    if (watched == XCB_ATOM_NONE)
        return false;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    watch([this, watched, changed = std::move(changed)](xcb_generic_event_t* event) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == m_root && notify->atom == watched)
            changed();
    });
    xcb_flush(m_connection);
    return true;
}

void XcbConnection::drain()
{
    if (!m_connection)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (m_handler)
            m_handler(event);
        std::free(event);
    }
}

namespace {
struct KeyPair
{
    unsigned vk;
    xcb_keysym_t keysym;
};

// Keys with a code of their own besides the letters, digits and function keys.
constexpr KeyPair NamedKeys[] = {
    {37, 0xff51}, {38, 0xff52}, {39, 0xff53}, {40, 0xff54}, // arrows
    {32, 0x0020}, {13, 0xff0d}, {9, 0xff09}, {27, 0xff1b},  // Space, Enter, Tab, Esc
    {8, 0xff08}, {46, 0xffff}, {45, 0xff63}, {36, 0xff50}, {35, 0xff57}, {33, 0xff55}, {34, 0xff56},
    {0x14, 0xffe5}, {0xA0, 0xffe1}, {0xA1, 0xffe2}, {0xA2, 0xffe3}, {0xA3, 0xffe4}, {0xA4, 0xffe9},
    {0xA5, 0xffea}, {0x5B, 0xffeb}, {0x5C, 0xffec}, {0x90, 0xff7f}, {0x13, 0xff13}, {0x2C, 0xff61},
    {0xBA, 0x003b}, {0xBB, 0x003d}, {0xBC, 0x002c}, {0xBD, 0x002d}, {0xBE, 0x002e}, {0xBF, 0x002f},
    {0xC0, 0x0060}, {0xDB, 0x005b}, {0xDC, 0x005c}, {0xDD, 0x005d}, {0xDE, 0x0027}, {13, 0xff8d},
};
// Hot keys are limited to these named keys, the first eight of the table.
constexpr int GrabbableNamedKeys = 8;
} // namespace

xcb_keysym_t keysymForVirtualKey(unsigned vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return xcb_keysym_t('a' + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return xcb_keysym_t(vk);
    if (vk >= 112 && vk <= 135)
        return xcb_keysym_t(0xffbe + (vk - 112));
    for (int i = 0; i < GrabbableNamedKeys; ++i) {
        if (NamedKeys[i].vk == vk)
            return NamedKeys[i].keysym;
    }
    return 0;
}

int virtualKeyForKeysym(xcb_keysym_t keysym)
{
    if (keysym >= 'a' && keysym <= 'z')
        return int('A' + (keysym - 'a'));
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
        return int(keysym);
    if (keysym >= 0xffbe && keysym <= 0xffd5)
        return int(112 + (keysym - 0xffbe));
    if (keysym >= 0xffb0 && keysym <= 0xffb9)
        return int(0x60 + (keysym - 0xffb0));
    for (const KeyPair& pair : NamedKeys) {
        if (pair.keysym == keysym)
            return int(pair.vk);
    }
    return 0xFF;
}

} // namespace Platform
