#include "core/ResourceFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Core::ResourceFolders {

namespace {
QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

QString downloadedRoot()
{
    return userDataFolder() + QStringLiteral("/resources");
}

QStringList candidates(const QString& relativePath)
{
    const QString app = QCoreApplication::applicationDirPath();
    QStringList list;
    const QString data = userDataFolder();
    if (!data.isEmpty())
        list << QDir::cleanPath(data + QLatin1Char('/') + relativePath);
    for (const QString& prefix : {QStringLiteral("/"), QStringLiteral("/../"), QStringLiteral("/../../")})
        list << QDir::cleanPath(app + prefix + relativePath);
    return list;
}

QString findFile(const QString& relativePath)
{
    for (const QString& candidate : candidates(relativePath)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace Core::ResourceFolders
