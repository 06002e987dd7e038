#include "content/ArtStore.h"

#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Core {

namespace {
const QString kLogicalPrefix = QStringLiteral(":/");
} // namespace

ArtStore* ArtStore::instance()
{
    return Core::Singleton<ArtStore>::resettable();
}

ArtStore::ArtStore()
    : m_indexPath(ConfigManager::instance()->dataDir() + QStringLiteral("/shopart.json")),
      m_cacheDir(ConfigManager::instance()->dataDir() + QStringLiteral("/shopart_images")),
      m_index(m_indexPath, QStringLiteral("art"))
{
    m_index.load();
}

bool ArtStore::isSafeRelPath(const QString& rel)
{
    return !rel.isEmpty() && !rel.startsWith(QLatin1Char('/')) && !rel.startsWith(QLatin1Char('\\'))
           && !rel.contains(QLatin1String("..")) && !rel.contains(QLatin1Char(':'));
}

QString ArtStore::logicalToRel(const QString& path)
{
    return path.startsWith(kLogicalPrefix) ? path.mid(kLogicalPrefix.size()) : QString();
}

QString ArtStore::cacheFilePath(const QString& rel) const
{
    return m_cacheDir + QLatin1Char('/') + rel;
}

QStringList ArtStore::artFolders() const
{
    QStringList folders;
    const QString override = Env::text(Env::ArtDir);
    if (!override.isEmpty())
        folders << override;
    const QString app = QCoreApplication::applicationDirPath();
    folders << m_cacheDir << QStringLiteral("resources") << app + QStringLiteral("/resources")
            << app + QStringLiteral("/../resources") << app + QStringLiteral("/../../resources");
    return folders;
}

QString ArtStore::findArtFile(const QString& rel) const
{
    if (!isSafeRelPath(rel))
        return {};
    for (const QString& folder : artFolders()) {
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + rel);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

bool ArtStore::contains(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString rel = logicalToRel(path);
    if (!rel.isEmpty() && !findArtFile(rel).isEmpty())
        return true;
    return QFileInfo(path).isFile();
}

QString ArtStore::resolvePath(const QString& path) const
{
    const QString rel = logicalToRel(path);
    if (rel.isEmpty())
        return path;
    const QString found = findArtFile(rel);
    return found.isEmpty() ? path : found;
}

void ArtStore::setCatalog(const QList<ArtEntry>& entries)
{
    QList<ArtEntry> kept;
    for (const ArtEntry& entry : entries) {
        if (isSafeRelPath(entry.rel))
            kept.append(entry);
    }
    m_index.setEntries(kept);
    m_index.save();
    emit catalogChanged();
}

QList<ArtEntry> ArtStore::pendingDownloads() const
{
    return m_index.pending([this](const QString& rel) { return cacheFilePath(rel); });
}

bool ArtStore::storeFile(const QString& rel, const QByteArray& bytes, const QString& sha256, QString* error)
{
    if (bytes.isEmpty() || !isSafeRelPath(rel))
        return false;
    if (!FileIo::writeFileStaged(cacheFilePath(rel), bytes, OutsideInput::kMaxPictureFileBytes, error))
        return false;
    m_index.record(rel, sha256);
    m_index.save();
    emit artReady(kLogicalPrefix + rel);
    return true;
}

} // namespace Core
