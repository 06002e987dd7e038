#include "command/SystemApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace MCP {

namespace {
constexpr int MaxNameAttempts = 1000;

QString numberedName(const QString& name, bool isFolder, int attempt)
{
    if (attempt == 1)
        return name;
    const QString number = QStringLiteral(" (%1)").arg(attempt);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (isFolder || dot <= 0)
        return name + number;
    return name.left(dot) + number + name.mid(dot);
}

// A rename that never replaces what is already there: the next free numbered name is taken.
bool moveInto(const QString& from, const QString& folder, const QString& name, bool isFolder)
{
    const QByteArray source = QFile::encodeName(from);
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const QByteArray target = QFile::encodeName(folder + QLatin1Char('/') + numberedName(name, isFolder, attempt));
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EINVAL) {
            // A file system without the no-replace flag: look first.
            struct stat st
            {
            };
            if (::lstat(target.constData(), &st) == 0)
                continue;
            return errno == ENOENT && ::rename(source.constData(), target.constData()) == 0;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}
} // namespace

QString SystemApi::createFile(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink())
        return {};
    QFile file(path);
    const bool created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    file.close();
    return answer(created);
}

QString SystemApi::deleteFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Without a trailing "/", so a link is judged as itself.
    const QString cleaned = QDir::cleanPath(path);
    const QFileInfo info(cleaned);
    if (info.isSymLink())
        return answer(QFile::remove(cleaned));
    const QString target = info.canonicalFilePath();
    const QString home = QDir::home().canonicalPath();
    if (target.isEmpty() || target == QLatin1String("/") || target == home
        || home.startsWith(target + QLatin1Char('/')))
        return {};
    return answer(info.isDir() ? QDir(target).removeRecursively() : QFile::remove(target));
}

QString SystemApi::clearDesktop()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Where the desktop is the home folder itself, gathering it would move the whole home away.
    if (desktop.isEmpty() || QDir(desktop).canonicalPath() == QDir::home().canonicalPath())
        return {};
    const QString storeName = QStringLiteral("OldIcons");
    const QString store = desktop + QLatin1Char('/') + storeName;
    if (!QDir().mkpath(store) || !QFileInfo(store).isDir())
        return {};
    bool allMoved = true;
    const QFileInfoList entries =
        QDir(desktop).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == storeName)
            continue;
        const bool isFolder = entry.isDir() && !entry.isSymLink();
        allMoved = moveInto(entry.filePath(), store, entry.fileName(), isFolder) && allMoved;
    }
    return answer(allMoved);
}

} // namespace MCP
