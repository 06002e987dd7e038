#include "animation/CharacterFiles.h"

#include "core/Logger.h"
#include "core/OutsideInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Desktop::CharacterFiles {

namespace {
bool climbsOut(const QString& name)
{
    return QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\'))
           || name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}
} // namespace

QString resolve(const QString& folder, const QStringList& roots, const QString& name, const QString& logCategory)
{
    if (name.isEmpty())
        return {};
    if (climbsOut(name)) {
        logInfo(logCategory,
                QStringLiteral("file name not inside the character folder, skipped: %1 (%2)").arg(name, folder));
        return {};
    }
    const QFileInfo info(name);
    const QString bare = info.fileName();
    const QString own = info.path();
    const QString app = QCoreApplication::applicationDirPath();

    QStringList candidates;
    for (const QString& root : roots)
        candidates << QDir::cleanPath(root) + QLatin1Char('/') + bare;
    for (const QString& root : roots)
        candidates << QDir::cleanPath(root) + QLatin1Char('/') + name;
    if (own != QLatin1String(".")) {
        for (const QString& prefix : QStringList{QString(), app + QLatin1Char('/'), app + QStringLiteral("/../"),
                                                 app + QStringLiteral("/../../")})
            candidates << QDir::cleanPath(prefix + own) + QLatin1Char('/') + bare;
    }
    candidates << QDir::cleanPath(folder + QLatin1Char('/') + name);

    bool outside = false;
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        if (!file.isFile() || file.size() == 0)
            continue;
        if (Core::OutsideInput::isInside(folder, candidate))
            return file.canonicalFilePath();
        outside = true;
    }
    if (outside)
        logInfo(logCategory,
                QStringLiteral("file resolves outside the character folder, skipped: %1 (%2)").arg(name, folder));
    return {};
}

} // namespace Desktop::CharacterFiles
