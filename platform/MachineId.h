#pragma once

#include <QString>

// The machine's own identity, in place of the Windows machine GUID: the registry stand-in's
// "MachineGuid" value, else (desktop only) /etc/machine-id. Raw: callers hash it before it leaves
// the machine.
namespace Platform::MachineId {

QString machineGuid();

} // namespace Platform::MachineId
