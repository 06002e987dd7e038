#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// System-wide key combinations held for the program. Desktop: passive key grabs on the X root window
// through a connection of our own, whose events reach the application's native event filters as
// "xcb_generic_event_t". Sim: grabs recorded, combinations another program holds scripted, presses
// injected by id under the event type "mb_sim_hotkey".
namespace Platform::Hotkeys {

// Modifier flags of a combination, as the bindings store them.
enum Modifier : unsigned { Alt = 1, Control = 2, Shift = 4, Win = 8 };

// Holds the combination under `id`; false when the key has no grabbable form or another client
// holds the combination.
bool grab(int id, unsigned modifiers, unsigned vk);
void ungrab(int id);
// The id of the held combination a native event presses, or -1. A second press of the key before
// its release (auto-repeat) answers -1 too.
int pressedId(const QByteArray& eventType, void* message);
// The server time of the last press `pressedId` answered with an id; 0 before the first. A window
// the press opens asks for the keyboard with it.
quint32 lastPressTime();

// Sim backend.
struct Grab
{
    int id = 0;
    unsigned modifiers = 0;
    unsigned vk = 0;
};
QList<Grab> simGrabs();
// Another program holds (or lets go of) the combination.
void simSetTaken(unsigned modifiers, unsigned vk, bool taken);
// Delivers a key press or release of the combination held under `id` to the native event filters,
// each at a server time one later than the one before; true when a filter consumed it.
bool simKeyDown(int id);
bool simKeyUp(int id);
// A full press: down, then up; answers whether the press was consumed.
bool simPress(int id);

} // namespace Platform::Hotkeys

namespace Platform {

class HotkeysBackend
{
public:
    virtual ~HotkeysBackend() = default;
    virtual bool grab(int id, unsigned modifiers, unsigned vk) = 0;
    virtual void ungrab(int id) = 0;
    // The held id an event presses (`down`) or releases at server time `time`; -1 when the event
    // is none of ours.
    virtual int eventId(const QByteArray& eventType, void* message, bool* down, quint32* time) = 0;
};

} // namespace Platform
