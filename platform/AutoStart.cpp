#include "platform/AutoStart.h"

#include "core/FileIo.h"
#include "platform/Platform.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Platform::AutoStart {

namespace {
// The program path as one quoted Exec argument: the desktop-entry quoting, then the escaping of
// the value itself (so a backslash ends up doubled twice).
QString execArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void writeDesktopEntry(bool on, const QString& programPath)
{
    const QString path = desktopEntryPath();
    // A line break would end the Exec line and start a key of the path's choosing.
    if (!on || programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r'))) {
        QFile::remove(path);
        return;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=mossbell\nExec=") +
                          execArgument(programPath) + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    Core::FileIo::writeFileAtomic(path, entry.toUtf8());
}
} // namespace

QString desktopEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/mossbell.desktop");
}

void apply(bool on, const QString& programPath)
{
    if (on && programPath.isEmpty())
        return;
    const QString root = QLatin1String(Registry::CurrentUser);
    if (on)
        Registry::setValue(root, QLatin1String(RunKey), QLatin1String(ValueName),
                           QString(QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QLatin1Char('"')));
    else
        Registry::remove(root, QLatin1String(RunKey), QLatin1String(ValueName));
    if (!isSim())
        writeDesktopEntry(on, programPath);
}

} // namespace Platform::AutoStart
