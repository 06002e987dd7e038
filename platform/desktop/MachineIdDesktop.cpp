#include "platform/MachineId.h"

#include "core/FileIo.h"
#include "platform/Backends.h"

namespace Platform {

namespace {
class MachineIdDesktop final : public MachineIdBackend
{
public:
    QString systemMachineId() override
    {
        return QString::fromLatin1(Core::FileIo::readFile(QStringLiteral("/etc/machine-id"), 512).data).trimmed();
    }
};
} // namespace

MachineIdBackend& desktopMachineId()
{
    static MachineIdDesktop backend;
    return backend;
}

} // namespace Platform
