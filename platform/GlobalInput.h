#pragma once

#include <QPoint>
#include <QtGlobal>

#include <functional>

// Observation of the whole desktop's key presses and mouse button presses, for counting and for the
// desktop double click. Nothing is grabbed or held back: the other programs get every event as
// before. Desktop: XInput 2 raw events on the root window of a connection of our own, read on the GUI
// thread. Sim: installation recorded, events delivered by the tests.
namespace Platform::Input {

// Keys pressed or released while Alt is held are system keys, as the counters' source reports them.
enum class KeyMessage { Down, Up, SysDown, SysUp };

struct KeyRecord
{
    KeyMessage message = KeyMessage::Down;
    int vk = 0;        // virtual-key code; keys without one of their own carry 0xFF
    bool ctrl = false; // a Control key is down
};

enum class Button { Left, Right, Middle, Other };

struct MouseRecord
{
    Button button = Button::Left;
    QPoint point;       // global screen pixels
    quint32 timeMs = 0; // when it happened, on the low 32 bits of Core::Clock::elapsedMs()
};

struct Sink
{
    std::function<void(const KeyRecord&)> key;
    std::function<void(const MouseRecord&)> mouse;
};

struct Installed
{
    bool keyboard = false;
    bool mouse = false;
};

// Starts delivering to the sink, on the GUI thread; says what could be observed.
Installed install(const Sink& sink);
void uninstall();

// Sim backend.
void simSetAvailable(bool available);
bool simInstalled();
void simDeliverKey(const KeyRecord& record);
void simDeliverMouse(const MouseRecord& record);

} // namespace Platform::Input

namespace Platform {

class InputBackend
{
public:
    virtual ~InputBackend() = default;
    virtual Input::Installed install(const Input::Sink& sink) = 0;
    virtual void uninstall() = 0;
};

} // namespace Platform
