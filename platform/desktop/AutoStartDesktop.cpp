#include "platform/AutoStart.h"

#include "core/FileIo.h"
#include "platform/Backends.h"
#include "platform/desktop/DesktopEntry.h"

#include <QFile>
#include <QStandardPaths>

namespace Platform {

namespace {
class AutoStartDesktop final : public AutoStartBackend
{
public:
    void applyDesktopEntry(bool on, const QString& programPath) override
    {
        const QString path = AutoStart::desktopEntryPath();
        // A line break would end the Exec line and start a key of the path's choosing.
        if (!on || programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r'))) {
            QFile::remove(path);
            return;
        }
        const QString entry =
            QStringLiteral("[Desktop Entry]\nType=Application\nName=mossbell\nExec=") +
            DesktopEntry::quotedExecArgument(programPath, DesktopEntry::Percent::Kept) +
            QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
        Core::FileIo::writeFileAtomic(path, entry.toUtf8(), Core::FileIo::kNotReadBack);
    }
};
} // namespace

QString AutoStart::desktopEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/mossbell.desktop");
}

AutoStartBackend& desktopAutoStart()
{
    static AutoStartDesktop backend;
    return backend;
}

} // namespace Platform
