#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Command {

// One of the user's own programs (AppLauncher/Custom): the name before the first "|", the path
// everything after it, both trimmed; a Linux path may itself hold "|".
struct CustomApp
{
    QString name;
    QString path;
};

CustomApp parseCustomApp(const QString& entry);
// Every entry in list order, read afresh from the settings; a part may be empty.
QList<CustomApp> customApps();

// What a shortcut opens, derived from its path each time: 0 a program, 1 a folder (the path ends
// with "/" or, from older settings, "\\"), 2 a file. Only a local path is probed (an executable
// regular file is a program); a network path is judged by its text alone.
int appKind(const QString& path);
// The folder mark of a shortcut's path: a trailing "/" or, from older settings, "\\".
bool endsWithFolderMark(const QString& path);
QString appKindName(int kind);
// The Windows program suffixes, in any case.
bool isProgramSuffix(const QString& suffix);
// Whether the tools bar takes the path as a program: a Windows program suffix (entries written
// elsewhere), ".desktop", ".sh", ".AppImage", or a local executable regular file.
bool isLaunchableSuffix(const QString& path);
// An absolute path whose volume is not a network share, judged from the mount table without
// touching the volume; a drive-letter path from older settings is not local here.
bool isLocalDrivePath(const QString& path);
// Where the next pick dialog opens: the last folder picked while it is there, else the desktop, else home.
QString launcherStartDir();
// Keeps `folder` as the last folder picked; one holding a control character or a direction override
// is refused (false) with a warning, as every name from outside is.
bool rememberLauncherDir(const QString& folder);
// Tests only: the mount table isLocalDrivePath reads in place of /proc/self/mounts (empty: the real one).
void setMountTableForTests(const QByteArray& table);

} // namespace Command
