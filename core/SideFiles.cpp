#include "core/SideFiles.h"

#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/Logger.h"

#include <QJsonObject>

namespace Core {

namespace {
int indexOfMember(const QJsonArray& list, const QString& member, const QString& value)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(member).toString() == value)
            return i;
    }
    return -1;
}

bool writeSideFile(const QString& path, const QJsonDocument& doc)
{
    QString error;
    if (FileIo::writeJson(path, doc, FileIo::kDefaultMaxBytes, &error))
        return true;
    logWarning(LogCategory::Config, QStringLiteral("cannot write ") + path + QStringLiteral(": ") + error);
    return false;
}
} // namespace

QString SideFiles::downloadedPath() const
{
    return m_configDir + QStringLiteral("/mossbell/downloaded.json");
}

QString SideFiles::favoritesPath() const
{
    return m_configDir + QStringLiteral("/mossbell/favorites.json");
}

void SideFiles::load()
{
    const QJsonDocument downloaded = FileIo::readJson(downloadedPath(), FileIo::JsonShape::Object).doc;
    m_downloaded = downloaded.object().value(QStringLiteral("characters")).toArray();
    m_downloadedDirty = false;
    m_favorites = FileIo::readJson(favoritesPath(), FileIo::JsonShape::Array).doc.array();
    m_favoritesDirty = false;
}

int SideFiles::findDownloaded(const QString& id) const
{
    return indexOfMember(m_downloaded, QStringLiteral("id"), id);
}

int SideFiles::findFavorite(const QString& text) const
{
    return indexOfMember(m_favorites, QStringLiteral("text"), text);
}

QString SideFiles::downloadedMember(const QString& id, const QString& member) const
{
    const int index = findDownloaded(id);
    return index < 0 ? QString() : m_downloaded.at(index).toObject().value(member).toString();
}

bool SideFiles::addDownloadedCharacter(const QString& id, const QString& name)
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

bool SideFiles::recordDownloadedPackage(const QString& id, const QString& version, const QString& manifestSha256)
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

QStringList SideFiles::downloadedCharacterIds() const
{
    QStringList ids;
    for (const QJsonValue& entry : m_downloaded)
        ids.append(entry.toObject().value(QStringLiteral("id")).toString());
    return ids;
}

QString SideFiles::downloadedCharacterName(const QString& id) const
{
    return downloadedMember(id, QStringLiteral("name"));
}

QString SideFiles::downloadedVersion(const QString& id) const
{
    return downloadedMember(id, QStringLiteral("version"));
}

bool SideFiles::addFavorite(const QString& text, const QString& category)
{
    if (text.trimmed().isEmpty() || findFavorite(text) >= 0)
        return false;
    m_favorites.append(QJsonObject{{QStringLiteral("text"), text},
                                   {QStringLiteral("category"), category},
                                   {QStringLiteral("time"), Clock::today().toString(Qt::ISODate)}});
    m_favoritesDirty = true;
    writeFavorites();
    return true;
}

bool SideFiles::removeFavorite(const QString& text)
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
    return true;
}

bool SideFiles::isFavorite(const QString& text) const
{
    return findFavorite(text) >= 0;
}

void SideFiles::writeDownloaded()
{
    if (!m_downloadedDirty)
        return;
    const QJsonObject doc{{QStringLiteral("version"), 1}, {QStringLiteral("characters"), m_downloaded}};
    if (writeSideFile(downloadedPath(), QJsonDocument(doc)))
        m_downloadedDirty = false;
}

void SideFiles::writeFavorites()
{
    if (!m_favoritesDirty)
        return;
    if (writeSideFile(favoritesPath(), QJsonDocument(m_favorites)))
        m_favoritesDirty = false;
}

} // namespace Core
