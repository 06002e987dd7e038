#include "content/ArtManager.h"

#include "content/ArtStore.h"
#include "core/Logger.h"

namespace Core {

ArtManager* ArtManager::instance()
{
    return Core::Singleton<ArtManager>::resettable();
}

ArtManager::ArtManager()
    : CatalogClient({LogCategory::Art, kFirstFetchMs, QStringLiteral("/api/shopart/catalog"), QStringLiteral("art"),
                     QStringLiteral("/api/shopart/file/"), QStringLiteral("art")})
{
}

void ArtManager::takeCatalog(const QList<CatalogEntry>& entries)
{
    ArtStore::instance()->setCatalog(entries);
}

QList<CatalogEntry> ArtManager::pendingDownloads()
{
    return ArtStore::instance()->pendingDownloads();
}

QString ArtManager::storeFolder() const
{
    return ArtStore::instance()->cacheDir();
}

bool ArtManager::storeFile(const QString& rel, const QByteArray& body, const QString& sha256, QString* error)
{
    return ArtStore::instance()->storeFile(rel, body, sha256, error);
}

void ArtManager::holdIndexSaves(bool held)
{
    ArtStore::instance()->holdIndexSaves(held);
}

} // namespace Core
