#pragma once

#include <QString>

// The machine's own identity, in place of the Windows machine GUID: the registry stand-in's
// "MachineGuid" value, else (desktop only) /etc/machine-id. Raw: callers hash it before it leaves
// the machine.
namespace Platform::MachineId {

QString machineGuid();

} // namespace Platform::MachineId

namespace Platform {

// Where the identity comes from when the stand-in holds none.
class MachineIdBackend
{
public:
    virtual ~MachineIdBackend() = default;
    // Empty when the system names no machine.
    virtual QString systemMachineId() = 0;
};

} // namespace Platform
