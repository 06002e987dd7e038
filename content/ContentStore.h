#pragma once

#include "content/CatalogIndex.h"
#include "core/Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Core {

using ContentPackEntry = CatalogEntry;

// The downloadable daily-content packs: the server's pack catalogue and the digest of each pack
// written (index "contentpacks.json" in the data folder). Verified packs are written into the user
// content folder, where the daily content library reads them at the next start; packs that left the
// catalogue are deleted, unless MB_CONTENT_DIR names the folder.
class ContentStore : public QObject
{
    Q_OBJECT
public:
    // The most of a pack the daily content library reads; a larger one is not stored.
    static constexpr qint64 kMaxPackBytes = 16 * 1024 * 1024;

    static ContentStore* instance();

    const QList<ContentPackEntry>& entries() const { return m_index.entries(); }
    // Keeps the entries with a pack name and, for a catalogue that is not empty, retires the others.
    void setCatalog(const QList<ContentPackEntry>& entries);
    QList<ContentPackEntry> pendingDownloads() const;
    // Writes a pack the caller has verified, once its content is a pack; the previous copy stays
    // until the new one is complete.
    bool stagePack(const QString& rel, const QByteArray& bytes, const QString& sha256, QString* error = nullptr);
    // Index writes held for a batch of downloads, written once on release.
    void holdIndexSaves(bool held) { m_index.holdSaves(held); }
    // Where the packs go.
    static QString contentDir();

    // A flat file name ending ".json" in any case: no "/", "\", ".." or ":".
    static bool isPackName(const QString& name);
    // A JSON object (after an optional UTF-8 byte-order mark) with a non-empty "items" array.
    static bool isValidPackPayload(const QByteArray& bytes);

signals:
    void catalogChanged();
    void packReady(QString relPath);

private:
    friend class Core::Singleton<ContentStore>;
    ContentStore();

    static QString packFilePath(const QString& rel);
    void retireDropped(const QStringList& keep);

    QString m_indexPath;
    CatalogIndex m_index;
};

} // namespace Core
