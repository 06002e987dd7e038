#include "platform/MachineId.h"

#include "core/FileIo.h"
#include "platform/Platform.h"
#include "platform/Registry.h"

namespace Platform::MachineId {

QString machineGuid()
{
    const QString stored = Registry::value(QLatin1String(Registry::LocalMachine),
                                           QStringLiteral("SOFTWARE\\Microsoft\\Cryptography"),
                                           QStringLiteral("MachineGuid"))
                               .toString();
    // The simulated desktop has no machine of its own beyond the stand-in value.
    if (!stored.isEmpty() || isSim())
        return stored;
    return QString::fromLatin1(Core::FileIo::readFile(QStringLiteral("/etc/machine-id"), 512).data).trimmed();
}

} // namespace Platform::MachineId
