#pragma once

#include "content/CatalogIndex.h"
#include "core/Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Core {

using ArtEntry = CatalogEntry;

// The shop art on this machine: the server's shop-art catalogue, the downloaded files in the cache
// folder (data folder "shopart_images", index "shopart.json"), and where the file for a logical art
// path (":/" and a relative path, as food and toy pictures are named) is found: under MB_ART_DIR,
// in the cache, or in the resources beside the program.
class ArtStore : public QObject
{
    Q_OBJECT
public:
    static ArtStore* instance();

    const QList<ArtEntry>& entries() const { return m_index.entries(); }
    // A logical path found in an art folder; else whether a file of that exact path exists.
    bool contains(const QString& path) const;
    // The file found for a logical path; else the path unchanged (a built-in resource, or any other path).
    QString resolvePath(const QString& path) const;

    // Keeps the entries whose relative path passes isSafeRelPath; files of dropped entries stay.
    void setCatalog(const QList<ArtEntry>& entries);
    QList<ArtEntry> pendingDownloads() const;
    // Writes bytes the caller has verified; the previous copy stays until the new one is complete. Why a
    // write failed goes to *error when given.
    bool storeFile(const QString& rel, const QByteArray& bytes, const QString& sha256, QString* error = nullptr);
    // Where the downloaded files go.
    QString cacheDir() const { return m_cacheDir; }
    // Index writes held for a batch of downloads, written once on release.
    void holdIndexSaves(bool held) { m_index.holdSaves(held); }

    // Not empty, no leading "/" or "\", no ".." and no ":" anywhere.
    static bool isSafeRelPath(const QString& rel);

signals:
    void catalogChanged();
    void artReady(QString logicalPath);

private:
    friend class Core::Singleton<ArtStore>;
    ArtStore();

    static QString logicalToRel(const QString& path);
    QString cacheFilePath(const QString& rel) const;
    QStringList artFolders() const;
    QString findArtFile(const QString& rel) const;

    QString m_indexPath;
    QString m_cacheDir;
    CatalogIndex m_index;
};

} // namespace Core
