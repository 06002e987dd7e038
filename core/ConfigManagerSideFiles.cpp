// The installed-characters list (downloaded.json) and the favourites (favorites.json): JSON side
// files of the store, kept in memory with a dirty flag each.
#include "core/ConfigManager.h"

#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/Logger.h"

#include <QJsonObject>

namespace Core {

namespace {
QString downloadedPath(const QString& configDir)
{
    return configDir + QStringLiteral("/mossbell/downloaded.json");
}

QString favoritesPath(const QString& configDir)
{
    return configDir + QStringLiteral("/mossbell/favorites.json");
}

int indexOfMember(const QJsonArray& list, const QString& member, const QString& value)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(member).toString() == value)
            return i;
    }
    return -1;
}

// A failed write keeps the list dirty, so the next save tries again.
bool writeSideFile(const QString& path, const QJsonDocument& doc)
{
    QString error;
    if (FileIo::writeJson(path, doc, &error))
        return true;
    logWarning(LogCategory::Config, QStringLiteral("cannot write ") + path + QStringLiteral(": ") + error);
    return false;
}
} // namespace

void ConfigManager::loadSideFiles()
{
    const QJsonDocument downloaded = FileIo::readJson(downloadedPath(m_configDir)).doc;
    m_downloaded = downloaded.isObject() ? downloaded.object().value(QStringLiteral("characters")).toArray()
                                         : QJsonArray();
    m_downloadedDirty = false;
    const QJsonDocument favorites = FileIo::readJson(favoritesPath(m_configDir)).doc;
    m_favorites = favorites.isArray() ? favorites.array() : QJsonArray();
    m_favoritesDirty = false;
}

int ConfigManager::findDownloaded(const QString& id) const
{
    return indexOfMember(m_downloaded, QStringLiteral("id"), id);
}

int ConfigManager::findFavorite(const QString& text) const
{
    return indexOfMember(m_favorites, QStringLiteral("text"), text);
}

bool ConfigManager::addDownloadedCharacter(const QString& id, const QString& name)
{
    if (findDownloaded(id) >= 0)
        return false;
    m_downloaded.append(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("name"), name},
                                    {QStringLiteral("type"), QStringLiteral("download")},
                                    {QStringLiteral("installed_at"), Clock::now().toString(Qt::ISODate)},
                                    {QStringLiteral("version"), QStringLiteral("1.0.0")}});
    m_downloadedDirty = true;
    writeDownloaded();
    return true;
}

bool ConfigManager::recordDownloadedPackage(const QString& id, const QString& version, const QString& manifestSha256)
{
    const int index = findDownloaded(id);
    if (index < 0)
        return false;
    QJsonObject entry = m_downloaded.at(index).toObject();
    if (!version.isEmpty())
        entry.insert(QStringLiteral("version"), version);
    if (!manifestSha256.isEmpty())
        entry.insert(QStringLiteral("manifest_sha256"), manifestSha256);
    entry.insert(QStringLiteral("updated_at"), Clock::now().toString(Qt::ISODate));
    m_downloaded.replace(index, entry);
    m_downloadedDirty = true;
    writeDownloaded();
    return true;
}

QStringList ConfigManager::downloadedCharacterIds() const
{
    QStringList ids;
    for (const QJsonValue& entry : m_downloaded)
        ids.append(entry.toObject().value(QStringLiteral("id")).toString());
    return ids;
}

QString ConfigManager::downloadedCharacterName(const QString& id) const
{
    const int index = findDownloaded(id);
    return index < 0 ? QString() : m_downloaded.at(index).toObject().value(QStringLiteral("name")).toString();
}

QString ConfigManager::downloadedVersion(const QString& id) const
{
    const int index = findDownloaded(id);
    return index < 0 ? QString() : m_downloaded.at(index).toObject().value(QStringLiteral("version")).toString();
}

bool ConfigManager::addFavorite(const QString& text, const QString& category)
{
    if (text.trimmed().isEmpty() || findFavorite(text) >= 0)
        return false;
    m_favorites.append(QJsonObject{{QStringLiteral("text"), text},
                                   {QStringLiteral("category"), category},
                                   {QStringLiteral("time"), Clock::today().toString(Qt::ISODate)}});
    m_favoritesDirty = true;
    writeFavorites();
    emit favoritesChanged();
    recordFavoriteAdded();
    return true;
}

bool ConfigManager::removeFavorite(const QString& text)
{
    bool dropped = false;
    for (int i = m_favorites.size() - 1; i >= 0; --i) {
        if (m_favorites.at(i).toObject().value(QStringLiteral("text")).toString() == text) {
            m_favorites.removeAt(i);
            dropped = true;
        }
    }
    if (!dropped)
        return false;
    m_favoritesDirty = true;
    writeFavorites();
    emit favoritesChanged();
    return true;
}

bool ConfigManager::isFavorite(const QString& text) const
{
    return findFavorite(text) >= 0;
}

QJsonArray ConfigManager::favorites() const
{
    return m_favorites;
}

void ConfigManager::writeDownloaded()
{
    if (!m_downloadedDirty)
        return;
    const QJsonObject doc{{QStringLiteral("version"), 1}, {QStringLiteral("characters"), m_downloaded}};
    if (writeSideFile(downloadedPath(m_configDir), QJsonDocument(doc)))
        m_downloadedDirty = false;
}

void ConfigManager::writeFavorites()
{
    if (!m_favoritesDirty)
        return;
    if (writeSideFile(favoritesPath(m_configDir), QJsonDocument(m_favorites)))
        m_favoritesDirty = false;
}

} // namespace Core
