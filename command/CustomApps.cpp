#include "command/CustomApps.h"

#include "command/CommandTexts.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "platform/Mounts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Command {

CustomApp parseCustomApp(const QString& entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.trimmed(), {}};
    return {entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()};
}

QList<CustomApp> customApps()
{
    QList<CustomApp> apps;
    for (const QString& entry : Core::ConfigManager::instance()->read(Core::Keys::customApps))
        apps.append(parseCustomApp(entry));
    return apps;
}

namespace {
QByteArray& testMountTable()
{
    static QByteArray table;
    return table;
}

bool isNetworkFileSystem(const QByteArray& type)
{
    static const QList<QByteArray> network{"nfs", "nfs4", "cifs", "smb3", "sshfs", "fuse.sshfs", "davfs", "9p"};
    return network.contains(type);
}

// Programs of this desktop that a suffix alone tells.
bool isLinuxProgramSuffix(const QString& suffix)
{
    return suffix == QLatin1String("desktop") || suffix == QLatin1String("sh") || suffix == QLatin1String("appimage");
}
} // namespace

bool isProgramSuffix(const QString& suffix)
{
    static const QStringList programs{QStringLiteral("exe"), QStringLiteral("lnk"), QStringLiteral("bat"),
                                      QStringLiteral("cmd"), QStringLiteral("com")};
    return programs.contains(suffix.toLower());
}

bool endsWithFolderMark(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

int appKind(const QString& path)
{
    if (endsWithFolderMark(path))
        return 1;
    if (isProgramSuffix(QFileInfo(path).suffix()))
        return 0;
    if (isLocalDrivePath(path) && isLaunchableSuffix(path))
        return 0;
    return 2;
}

bool isLaunchableSuffix(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (isProgramSuffix(suffix) || isLinuxProgramSuffix(suffix))
        return true;
    return isLocalDrivePath(path) && info.isFile() && info.isExecutable();
}

QString appKindName(int kind)
{
    switch (kind) {
    case 0:
        return QString::fromUtf8(Texts::AppKindProgram);
    case 1:
        return QString::fromUtf8(Texts::AppKindFolder);
    default:
        return QString::fromUtf8(Texts::AppKindFile);
    }
}

bool isLocalDrivePath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")))
        return false;
    const QByteArray table = testMountTable().isEmpty()
                                 ? Core::FileIo::readFile(QStringLiteral("/proc/self/mounts"), 4 * 1024 * 1024).data
                                 : testMountTable();
    const QString clean = QDir::cleanPath(path);
    QByteArray type;
    int longest = -1;
    for (const Platform::MountEntry& mount : Platform::parseMounts(table)) {
        const QString point = QDir::cleanPath(mount.point);
        const bool holds = point == QLatin1String("/") || clean == point || clean.startsWith(point + QLatin1Char('/'));
        if (holds && point.size() > longest) {
            longest = int(point.size());
            type = mount.type;
        }
    }
    return !isNetworkFileSystem(type);
}

QString launcherStartDir()
{
    const QString last = Core::ConfigManager::instance()->read(Core::Keys::appLauncherLastDir);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

bool rememberLauncherDir(const QString& folder)
{
    const QString hidden = Core::OutsideInput::hiddenCharacterReason(folder);
    if (!hidden.isEmpty()) {
        logWarning(LogCategory::Widget, QStringLiteral("last folder not kept: ") + hidden);
        return false;
    }
    Core::ConfigManager::instance()->write(Core::Keys::appLauncherLastDir, folder);
    return true;
}

void setMountTableForTests(const QByteArray& table)
{
    testMountTable() = table;
}

} // namespace Command
