#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Core {

// One downloadable file of a server catalogue.
struct CatalogEntry
{
    QString rel;      // path relative to the store's folder, forward slashes
    QString sha256;   // 64 lower-case hexadecimal digits; empty: the server gives none
    qint64 size = 0;  // bytes; 0 or less: unknown
    QString url;      // download path on the program's server
};

// What the shop-art and content-pack stores share: the current catalogue, the digest each stored
// file had when it was written (kept after its entry left the catalogue), and the index file that
// holds both, {"<member>": [entries], "local": {rel: digest}}.
class CatalogIndex
{
public:
    // The most of an index file that is read, and so written.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    CatalogIndex(QString indexPath, QString member);

    const QList<CatalogEntry>& entries() const { return m_entries; }
    void setEntries(const QList<CatalogEntry>& entries) { m_entries = entries; }

    QString recordedSha(const QString& rel) const { return m_localSha.value(rel); }
    QStringList recordedNames() const { return m_localSha.keys(); }
    void record(const QString& rel, const QString& sha256) { m_localSha.insert(rel, sha256); }
    void forget(const QString& rel) { m_localSha.remove(rel); }

    // The entries whose file must be fetched: a digest differing from the recorded one, or no file
    // at `filePath(rel)`.
    QList<CatalogEntry> pending(const std::function<QString(const QString&)>& filePath) const;

    // A file that is there but no JSON object is set aside before the next save replaces it; the
    // store then starts empty.
    void load();
    // Atomic: a crash while saving leaves the previous index.
    void save();
    // While held, saves only mark the index changed; releasing writes it once when they did. A batch
    // of downloads writes the index once rather than once per file.
    void holdSaves(bool held);

    // A JSON number truncated to an integer; 0 when missing or out of range.
    static qint64 truncatedNumber(const QJsonValue& value);

private:
    QString m_indexPath;
    QString m_member;
    QList<CatalogEntry> m_entries;
    QHash<QString, QString> m_localSha;
    bool m_held = false;
    bool m_unsaved = false;
};

} // namespace Core
