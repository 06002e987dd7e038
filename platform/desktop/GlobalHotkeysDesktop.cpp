#include "platform/GlobalHotkeys.h"

#include "core/Logger.h"
#include "platform/Backends.h"
#include "platform/desktop/XcbConnection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QVector>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {
const QByteArray XcbEventType = QByteArrayLiteral("xcb_generic_event_t");
constexpr uint16_t ModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1
                                  | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
constexpr xcb_keysym_t NumLockKeysym = 0xff7f;

uint16_t modifierMask(unsigned modifiers)
{
    uint16_t mask = 0;
    if (modifiers & Hotkeys::Alt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Hotkeys::Control)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Hotkeys::Shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Hotkeys::Win)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Passive grabs on the root window of our own connection. A grabbed press arrives there and is
// handed to the native event filters; NumLock and CapsLock are grabbed alongside, so either state
// still presses the combination.
class HotkeysDesktop final : public HotkeysBackend
{
public:
    bool grab(int id, unsigned modifiers, unsigned vk) override
    {
        const xcb_keysym_t keysym = keysymForVirtualKey(vk);
        if (!keysym || !ready())
            return false;
        Held held;
        held.modifiers = modifiers;
        held.vk = vk;
        held.mask = modifierMask(modifiers);
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
            xcb_key_symbols_get_keycode(m_x.keySymbols(), keysym), &std::free);
        for (const xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
            held.codes.append(*code);
        if (held.codes.isEmpty())
            return false;
        // The server lets a client grab its own combination twice; the second binding must fail as
        // it would for another client, and letting it go must not free the first.
        for (const Held& other : qAsConst(m_held)) {
            if (other.mask == held.mask && other.codes.contains(held.codes.first()))
                return false;
        }

        QVector<xcb_void_cookie_t> cookies;
        for (xcb_keycode_t code : held.codes) {
            for (uint16_t extra : lockVariants())
                cookies.append(xcb_grab_key_checked(m_x.get(), 1, m_x.root(), held.mask | extra, code,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
        bool ok = true;
        for (const xcb_void_cookie_t& cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(m_x.get(), cookie)) {
                ok = false; // BadAccess: another client holds the combination
                std::free(error);
            }
        }
        if (!ok)
            release(held);
        else
            m_held.insert(id, held);
        // The replies read may have queued events the socket will not announce again.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { m_x.drain(); }, Qt::QueuedConnection);
        return ok;
    }

    void ungrab(int id) override
    {
        const auto it = m_held.find(id);
        if (it == m_held.end())
            return;
        release(*it);
        m_held.erase(it);
    }

    int eventId(const QByteArray& eventType, void* message, bool* down, quint32* time) override
    {
        // Only events of our own connection: Qt's connection never sees a grabbed combination.
        if (!message || message != m_dispatching || eventType != XcbEventType)
            return -1;
        const auto* event = static_cast<const xcb_key_press_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return -1;
        *time = event->time;
        // A release may come after the modifiers went up: it ends the press its key began.
        if (type == XCB_KEY_RELEASE) {
            *down = false;
            const auto pressed = m_pressedByKey.find(event->detail);
            if (pressed == m_pressedByKey.end())
                return -1;
            const int id = *pressed;
            m_pressedByKey.erase(pressed);
            return id;
        }
        const uint16_t state = event->state & ModifierBits & ~(m_numLock | XCB_MOD_MASK_LOCK);
        for (auto it = m_held.cbegin(); it != m_held.cend(); ++it) {
            if (it->mask == state && it->codes.contains(event->detail)) {
                *down = true;
                m_pressedByKey.insert(event->detail, it.key());
                return it.key();
            }
        }
        return -1;
    }

private:
    struct Held
    {
        unsigned modifiers = 0;
        unsigned vk = 0;
        uint16_t mask = 0;
        QVector<xcb_keycode_t> codes;
    };

    bool ready()
    {
        if (m_started)
            return m_x.get() != nullptr;
        m_started = true;
        if (!m_x.open())
            return false;
        m_numLock = numLockMask();
        m_x.watch([this](xcb_generic_event_t* event) { onEvent(event); });
        return true;
    }

    QVector<uint16_t> lockVariants() const
    {
        return {0, m_numLock, XCB_MOD_MASK_LOCK, uint16_t(m_numLock | XCB_MOD_MASK_LOCK)};
    }

    void release(const Held& held)
    {
        for (xcb_keycode_t code : held.codes) {
            for (uint16_t extra : lockVariants())
                xcb_ungrab_key(m_x.get(), code, m_x.root(), held.mask | extra);
        }
        xcb_flush(m_x.get());
    }

    // The modifier NumLock sits on in the server's map (usually Mod2).
    uint16_t numLockMask()
    {
        uint16_t mask = XCB_MOD_MASK_2;
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> numLock(
            xcb_key_symbols_get_keycode(m_x.keySymbols(), NumLockKeysym), &std::free);
        std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_modifier_mapping_reply(m_x.get(), xcb_get_modifier_mapping(m_x.get()), nullptr), &std::free);
        if (!numLock || !map)
            return mask;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
        const int perModifier = map->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = codes[modifier * perModifier + i];
                for (const xcb_keycode_t* n = numLock.get(); code && *n != XCB_NO_SYMBOL; ++n) {
                    if (*n == code)
                        return uint16_t(1u << modifier);
                }
            }
        }
        return mask;
    }

    // Another keyboard layout or modifier map moves keys to other codes: the same keys are held anew.
    void regrab(xcb_mapping_notify_event_t* event)
    {
        if (event->request == XCB_MAPPING_POINTER)
            return;
        xcb_refresh_keyboard_mapping(m_x.keySymbols(), event);
        const QMap<int, Held> held = m_held;
        for (const Held& h : held)
            release(h);
        m_held.clear();
        m_pressedByKey.clear();
        m_numLock = numLockMask();
        int kept = 0;
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            kept += grab(it.key(), it->modifiers, it->vk) ? 1 : 0;
        logInfo(LogCategory::Platform, QStringLiteral("hot keys held again after a keyboard map change: %1 of %2")
                                           .arg(kept)
                                           .arg(held.size()));
    }

    void onEvent(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            regrab(reinterpret_cast<xcb_mapping_notify_event_t*>(event));
            return;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        // The server repeats a held key as a release and a press with one time stamp: drop both.
        if (type == XCB_KEY_RELEASE) {
            const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
            if (xcb_generic_event_t* next = xcb_poll_for_queued_event(m_x.get())) {
                const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(next);
                if ((next->response_type & 0x7f) == XCB_KEY_PRESS && press->detail == release->detail
                    && press->time == release->time) {
                    std::free(next);
                    return;
                }
                dispatch(event);
                dispatch(next);
                std::free(next);
                return;
            }
        }
        dispatch(event);
    }

    void dispatch(xcb_generic_event_t* event)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher)
            return;
        m_dispatching = event;
        long result = 0;
        dispatcher->filterNativeEvent(XcbEventType, event, &result);
        m_dispatching = nullptr;
    }

    XcbConnection m_x;
    bool m_started = false;
    uint16_t m_numLock = XCB_MOD_MASK_2;
    QMap<int, Held> m_held;
    QHash<xcb_keycode_t, int> m_pressedByKey;
    void* m_dispatching = nullptr;
};
} // namespace

HotkeysBackend& desktopHotkeys()
{
    static HotkeysDesktop backend;
    return backend;
}

} // namespace Platform
