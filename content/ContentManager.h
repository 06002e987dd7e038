#pragma once

#include "content/CatalogClient.h"
#include "core/Singleton.h"

namespace Core {

// Keeps the content-pack store in step with the program's server: the catalogue 16 s after start
// and every 30 minutes, and every missing or changed pack downloaded, verified and staged for the
// next start of the program.
class ContentManager : public CatalogClient
{
    Q_OBJECT
public:
    static constexpr int kFirstFetchMs = 16'000;

    static ContentManager* instance();

private:
    friend class Core::Singleton<ContentManager>;
    ContentManager();

    void takeCatalog(const QList<CatalogEntry>& entries) override;
    QList<CatalogEntry> pendingDownloads() override;
    QString storeFolder() const override;
    bool storeFile(const QString& rel, const QByteArray& body, const QString& sha256, QString* error) override;
    void holdIndexSaves(bool held) override;
    void fileStored(const QString& rel) override;
};

} // namespace Core
