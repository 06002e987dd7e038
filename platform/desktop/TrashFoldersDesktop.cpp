#include "platform/TrashFolders.h"

#include "core/FileIo.h"
#include "platform/Backends.h"

#include <QStandardPaths>

#include <unistd.h>

namespace Platform {

namespace {
class TrashDesktop final : public TrashBackend
{
public:
    QStringList infoFolders() override
    {
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QByteArray mounts = Core::FileIo::readFile(QStringLiteral("/proc/self/mounts"), 4 * 1024 * 1024).data;
        return freedesktopTrashFolders(dataHome, uint(getuid()), mounts);
    }
};
} // namespace

TrashBackend& desktopTrash()
{
    static TrashDesktop backend;
    return backend;
}

} // namespace Platform
