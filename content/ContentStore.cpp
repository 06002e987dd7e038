#include "content/ContentStore.h"

#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/Logger.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Core {

namespace {
const QString& kCategory = LogCategory::Content;
} // namespace

ContentStore* ContentStore::instance()
{
    return Core::Singleton<ContentStore>::resettable();
}

ContentStore::ContentStore()
    : m_indexPath(ConfigManager::instance()->dataDir() + QStringLiteral("/contentpacks.json")),
      m_index(m_indexPath, QStringLiteral("packs"))
{
    m_index.load();
}

bool ContentStore::isPackName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char(':'))
           && name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

bool ContentStore::isValidPackPayload(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue items = doc.object().value(QLatin1String("items"));
    return items.isArray() && !items.toArray().isEmpty();
}

QString ContentStore::contentDir()
{
    return DailyContentLibrary::userContentDir();
}

QString ContentStore::packFilePath(const QString& rel)
{
    const QString dir = contentDir();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + rel;
}

void ContentStore::setCatalog(const QList<ContentPackEntry>& entries)
{
    QList<ContentPackEntry> kept;
    QStringList names;
    for (const ContentPackEntry& entry : entries) {
        if (!isPackName(entry.rel))
            continue;
        kept.append(entry);
        names.append(entry.rel);
    }
    m_index.setEntries(kept);
    if (!kept.isEmpty())
        retireDropped(names);
    m_index.save();
    emit catalogChanged();
}

void ContentStore::retireDropped(const QStringList& keep)
{
    if (!Env::text(Env::ContentDir).isEmpty())
        return;
    for (const QString& name : m_index.recordedNames()) {
        if (keep.contains(name) || !isPackName(name))
            continue;
        const QString path = packFilePath(name);
        if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
            logDebug(kCategory, QStringLiteral("cannot drop retired pack %1").arg(name));
            continue;
        }
        logDebug(kCategory, QStringLiteral("dropped retired pack %1").arg(name));
        m_index.forget(name);
    }
}

QList<ContentPackEntry> ContentStore::pendingDownloads() const
{
    return m_index.pending(&ContentStore::packFilePath);
}

bool ContentStore::stagePack(const QString& rel, const QByteArray& bytes, const QString& sha256, QString* error)
{
    if (bytes.isEmpty() || !isPackName(rel))
        return false;
    if (!isValidPackPayload(bytes)) {
        logDebug(kCategory, QStringLiteral("refusing malformed pack %1").arg(rel));
        return false;
    }
    const QString path = packFilePath(rel);
    if (path.isEmpty() || !FileIo::writeFileStaged(path, bytes, kMaxPackBytes, error))
        return false;
    m_index.record(rel, sha256);
    m_index.save();
    emit packReady(rel);
    return true;
}

} // namespace Core
