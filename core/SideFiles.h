#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace Core {

// The installed-characters list (downloaded.json) and the favourites (favorites.json) in the data
// folder: loaded once, kept in memory with a dirty flag each, written through the atomic helper.
class SideFiles
{
public:
    explicit SideFiles(const QString& configDir) : m_configDir(configDir) {}

    void load();

    bool addDownloadedCharacter(const QString& id, const QString& name);
    bool recordDownloadedPackage(const QString& id, const QString& version, const QString& manifestSha256);
    QStringList downloadedCharacterIds() const;
    QString downloadedCharacterName(const QString& id) const;
    QString downloadedVersion(const QString& id) const;

    // Both are written at once; false when nothing changed.
    bool addFavorite(const QString& text, const QString& category);
    bool removeFavorite(const QString& text);
    bool isFavorite(const QString& text) const;
    QJsonArray favorites() const { return m_favorites; }

    // A failed write keeps the list dirty, so the next write tries again.
    void writeDownloaded();
    void writeFavorites();

private:
    QString downloadedPath() const;
    QString favoritesPath() const;
    int findDownloaded(const QString& id) const;
    int findFavorite(const QString& text) const;
    QString downloadedMember(const QString& id, const QString& member) const;

    QString m_configDir;
    QJsonArray m_downloaded;
    bool m_downloadedDirty = false;
    QJsonArray m_favorites;
    bool m_favoritesDirty = false;
};

} // namespace Core
