#include "platform/OpenWithEntry.h"

#include "core/FileIo.h"
#include "platform/Backends.h"
#include "platform/desktop/DesktopEntry.h"

#include <QStandardPaths>

namespace Platform {

namespace {
class OpenWithDesktop final : public OpenWithBackend
{
public:
    void writeEntry(const QString& program, const QString& name) override
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/applications");
        Core::FileIo::writeFileAtomic(folder + QStringLiteral("/mossbell-addapp.desktop"),
                                      openWithEntryText(program, name).toUtf8());
    }
};
} // namespace

QString openWithEntryText(const QString& program, const QString& name)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name
           + QStringLiteral("\nExec=") + DesktopEntry::quotedExecArgument(program, DesktopEntry::Percent::Doubled)
           + QStringLiteral(" --add-app %f\nMimeType=application/octet-stream;inode/directory;\nNoDisplay=true\n");
}

OpenWithBackend& desktopOpenWith()
{
    static OpenWithDesktop backend;
    return backend;
}

} // namespace Platform
