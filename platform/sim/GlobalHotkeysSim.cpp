#include "platform/GlobalHotkeys.h"

#include "platform/Backends.h"

#include <QAbstractEventDispatcher>
#include <QMap>
#include <QSet>

namespace Platform {

using Hotkeys::Grab;

namespace {
const QByteArray SimEventType = QByteArrayLiteral("mb_sim_hotkey");

struct SimKeyEvent
{
    int id = 0;
    bool down = false;
    quint32 time = 0;
};

quint64 combination(unsigned modifiers, unsigned vk)
{
    return (quint64(modifiers) << 32) | vk;
}

// A desktop whose other programs hold the combinations the tests name. GUI thread only.
class HotkeysSim final : public HotkeysBackend
{
public:
    bool grab(int id, unsigned modifiers, unsigned vk) override
    {
        const quint64 combo = combination(modifiers, vk);
        if (taken.contains(combo))
            return false;
        for (const Grab& g : grabs) {
            if (combination(g.modifiers, g.vk) == combo)
                return false;
        }
        grabs.insert(id, Grab{id, modifiers, vk});
        return true;
    }

    void ungrab(int id) override { grabs.remove(id); }

    int eventId(const QByteArray& eventType, void* message, bool* down, quint32* time) override
    {
        if (eventType != SimEventType || !message)
            return -1;
        const auto* event = static_cast<const SimKeyEvent*>(message);
        *down = event->down;
        *time = event->time;
        return event->id;
    }

    bool deliver(int id, bool down)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher)
            return false;
        SimKeyEvent event{id, down, ++serverTime};
        long result = 0;
        return dispatcher->filterNativeEvent(SimEventType, &event, &result);
    }

    QMap<int, Grab> grabs;
    QSet<quint64> taken;
    quint32 serverTime = 0;
};

HotkeysSim& sim()
{
    static HotkeysSim backend;
    return backend;
}
} // namespace

HotkeysBackend& simHotkeys()
{
    return sim();
}

QList<Grab> Hotkeys::simGrabs()
{
    return sim().grabs.values();
}

void Hotkeys::simSetTaken(unsigned modifiers, unsigned vk, bool taken)
{
    if (taken)
        sim().taken.insert(combination(modifiers, vk));
    else
        sim().taken.remove(combination(modifiers, vk));
}

bool Hotkeys::simKeyDown(int id)
{
    return sim().deliver(id, true);
}

bool Hotkeys::simKeyUp(int id)
{
    return sim().deliver(id, false);
}

bool Hotkeys::simPress(int id)
{
    const bool consumed = simKeyDown(id);
    simKeyUp(id);
    return consumed;
}

} // namespace Platform
