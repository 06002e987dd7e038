#include "platform/MachineId.h"

#include "platform/Backends.h"
#include "platform/Registry.h"

namespace Platform::MachineId {

QString machineGuid()
{
    const QString stored = Registry::value(QLatin1String(Registry::LocalMachine),
                                           QStringLiteral("SOFTWARE\\Microsoft\\Cryptography"),
                                           QStringLiteral("MachineGuid"))
                               .toString();
    return stored.isEmpty() ? backends().machineId.systemMachineId() : stored;
}

} // namespace Platform::MachineId
