#include "platform/TrashFolders.h"

#include "core/EnvironmentOverrides.h"
#include "platform/Backends.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

namespace {
// The simulated desktop's trash is whatever folders the test names.
class TrashSim final : public TrashBackend
{
public:
    QStringList infoFolders() override
    {
        QStringList folders;
        for (const QString& folder : Env::text(Env::TrashDirs).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
            if (QFileInfo(folder).isDir())
                folders << QDir::cleanPath(folder);
        }
        return folders;
    }
};
} // namespace

TrashBackend& simTrash()
{
    static TrashSim backend;
    return backend;
}

} // namespace Platform
