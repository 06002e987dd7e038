#include "platform/GlobalInput.h"

#include "platform/Backends.h"

namespace Platform {

using namespace Input;

namespace {
// GUI thread only.
class InputSim final : public InputBackend
{
public:
    Installed install(const Sink& s) override
    {
        if (!available)
            return {};
        sink = s;
        installed = true;
        return {true, true};
    }

    void uninstall() override
    {
        sink = {};
        installed = false;
    }

    bool available = true;
    bool installed = false;
    Sink sink;
};

InputSim& sim()
{
    static InputSim backend;
    return backend;
}
} // namespace

InputBackend& simInput()
{
    return sim();
}

void Input::simSetAvailable(bool available)
{
    sim().available = available;
}

bool Input::simInstalled()
{
    return sim().installed;
}

void Input::simDeliverKey(const KeyRecord& record)
{
    if (sim().sink.key)
        sim().sink.key(record);
}

void Input::simDeliverMouse(const MouseRecord& record)
{
    if (sim().sink.mouse)
        sim().sink.mouse(record);
}

} // namespace Platform
