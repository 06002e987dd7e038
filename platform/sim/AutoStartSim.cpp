#include "platform/AutoStart.h"

#include "platform/Backends.h"

namespace Platform {

namespace {
// The simulated desktop starts the program from the Run value alone.
class AutoStartSim final : public AutoStartBackend
{
public:
    void applyDesktopEntry(bool, const QString&) override {}
};
} // namespace

AutoStartBackend& simAutoStart()
{
    static AutoStartSim backend;
    return backend;
}

} // namespace Platform
