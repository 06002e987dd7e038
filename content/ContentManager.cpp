#include "content/ContentManager.h"

#include "content/ContentStore.h"
#include "core/Logger.h"

namespace Core {

ContentManager* ContentManager::instance()
{
    return Core::Singleton<ContentManager>::resettable();
}

ContentManager::ContentManager()
    : CatalogClient({LogCategory::Content, kFirstFetchMs, QStringLiteral("/api/content/catalog"),
                     QStringLiteral("packs"), QStringLiteral("/api/content/file/"), QStringLiteral("pack")})
{
}

// The store is built on first use here, so a run without a server never reads its index.
void ContentManager::takeCatalog(const QList<CatalogEntry>& entries)
{
    ContentStore::instance()->setCatalog(entries);
}

QList<CatalogEntry> ContentManager::pendingDownloads()
{
    return ContentStore::instance()->pendingDownloads();
}

QString ContentManager::storeFolder() const
{
    return ContentStore::contentDir();
}

bool ContentManager::storeFile(const QString& rel, const QByteArray& body, const QString& sha256, QString* error)
{
    return ContentStore::instance()->stagePack(rel, body, sha256, error);
}

void ContentManager::fileStored(const QString& rel)
{
    log(QStringLiteral("pack staged %1 (next launch)").arg(rel));
}

void ContentManager::holdIndexSaves(bool held)
{
    ContentStore::instance()->holdIndexSaves(held);
}

} // namespace Core
