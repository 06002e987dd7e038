#include "platform/GlobalHotkeys.h"

#include "platform/Backends.h"
#include "platform/WindowFocus.h"

#include <QSet>

namespace Platform::Hotkeys {

namespace {
// Ids whose key is down: a press while down is the key repeating, not a new press.
QSet<int>& keysDown()
{
    static QSet<int> down;
    return down;
}

quint32 s_lastPressTime = 0;

// Letters, digits, F1-F24, the arrows, Space, Enter, Tab and Esc; other keys cannot be held.
bool grabbable(unsigned vk)
{
    return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= 112 && vk <= 135)
           || (vk >= 37 && vk <= 40) || vk == 32 || vk == 13 || vk == 9 || vk == 27;
}
} // namespace

bool grab(int id, unsigned modifiers, unsigned vk)
{
    keysDown().remove(id);
    return grabbable(vk) && backends().hotkeys.grab(id, modifiers, vk);
}

void ungrab(int id)
{
    keysDown().remove(id);
    backends().hotkeys.ungrab(id);
}

int pressedId(const QByteArray& eventType, void* message)
{
    bool down = false;
    quint32 time = 0;
    const int id = backends().hotkeys.eventId(eventType, message, &down, &time);
    if (id < 0)
        return -1;
    if (!down) {
        keysDown().remove(id);
        return -1;
    }
    if (keysDown().contains(id))
        return -1;
    keysDown().insert(id);
    s_lastPressTime = time;
    Focus::noteKeyboardOwner();
    return id;
}

quint32 lastPressTime()
{
    return s_lastPressTime;
}

} // namespace Platform::Hotkeys
