#include "app/DataFolderMigration.h"

#include "core/Logger.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString& kCategory = LogCategory::Migrate;
}

int copyDataTree(const QString& from, const QString& to)
{
    int skipped = 0;
    const QDir source(from);
    QDirIterator it(from, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Links are never followed (they could lead anywhere) and sockets or devices are no data.
        if (info.isSymLink() || info.isHidden())
            continue;
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(info.filePath());
        if (info.isDir()) {
            QDir().mkpath(target);
        } else if (info.isFile()) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(info.filePath(), target))
                ++skipped;
        }
    }
    return skipped;
}

void migrateDataFolder(const QString& current, const QString& old,
                       const std::function<bool(const QString& from, const QString& to)>& rename)
{
    if (current.isEmpty() || QFileInfo::exists(current))
        return;
    const QFileInfo oldInfo(old);
    // An old folder that is a link (moved to another disk, say) is migrated through it: its target
    // is what holds the data.
    const QString source = oldInfo.isSymLink() ? oldInfo.canonicalFilePath() : old;
    if (oldInfo.isSymLink() && (source.isEmpty() || !QFileInfo(source).isDir())) {
        logWarning(kCategory, QStringLiteral("old data dir %1 is a link to no folder, not migrated").arg(old));
        return;
    }
    if (!oldInfo.isDir())
        return;
    if (rename(source, current)) {
        // The link would point nowhere now.
        if (oldInfo.isSymLink())
            QFile::remove(old);
        logInfo(kCategory, QStringLiteral("data dir moved: %1 -> %2").arg(old, current));
        return;
    }
    QDir().mkpath(current);
    const int skipped = copyDataTree(source, current);
    logInfo(kCategory, QStringLiteral("data dir copied: %1 -> %2").arg(old, current));
    if (skipped > 0)
        logWarning(kCategory, QStringLiteral("%1 file(s) could not be copied").arg(skipped));
}

void migrateDataFolder()
{
    const QString current = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (current.isEmpty())
        return;
    const QString old = QFileInfo(current).absolutePath() + QStringLiteral("/苔铃团子");
    migrateDataFolder(current, old, [](const QString& from, const QString& to) { return QDir().rename(from, to); });
}
