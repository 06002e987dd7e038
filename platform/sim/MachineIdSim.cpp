#include "platform/MachineId.h"

#include "platform/Backends.h"

namespace Platform {

namespace {
// The simulated desktop has no machine of its own beyond the stand-in value.
class MachineIdSim final : public MachineIdBackend
{
public:
    QString systemMachineId() override { return {}; }
};
} // namespace

MachineIdBackend& simMachineId()
{
    static MachineIdSim backend;
    return backend;
}

} // namespace Platform
