#pragma once

#include "content/CatalogClient.h"
#include "core/Singleton.h"

namespace Core {

// Keeps the shop-art store in step with the program's server: the catalogue 12 s after start and
// every 30 minutes, and every missing or changed file downloaded and verified into the store.
class ArtManager : public CatalogClient
{
    Q_OBJECT
public:
    static constexpr int kFirstFetchMs = 12'000;

    static ArtManager* instance();

private:
    friend class Core::Singleton<ArtManager>;
    ArtManager();

    void takeCatalog(const QList<CatalogEntry>& entries) override;
    QList<CatalogEntry> pendingDownloads() override;
    QString storeFolder() const override;
    bool storeFile(const QString& rel, const QByteArray& body, const QString& sha256, QString* error) override;
    void holdIndexSaves(bool held) override;
};

} // namespace Core
