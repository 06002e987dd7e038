#include "content/CatalogIndex.h"

#include "core/FileIo.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <utility>

namespace Core {

namespace {
const QString kRel = QStringLiteral("rel");
const QString kSha = QStringLiteral("sha256");
const QString kSize = QStringLiteral("size");
const QString kUrl = QStringLiteral("url");
const QString kLocal = QStringLiteral("local");
} // namespace

CatalogIndex::CatalogIndex(QString indexPath, QString member)
    : m_indexPath(std::move(indexPath)), m_member(std::move(member))
{
}

qint64 CatalogIndex::truncatedNumber(const QJsonValue& value)
{
    const double number = value.toDouble();
    // Past 2^53 a double holds no exact byte count anyway; outside qint64 the cast is undefined.
    constexpr double kLimit = 9.0e15;
    return number > -kLimit && number < kLimit ? qint64(number) : 0;
}

QList<CatalogEntry> CatalogIndex::pending(const std::function<QString(const QString&)>& filePath) const
{
    QList<CatalogEntry> list;
    for (const CatalogEntry& entry : m_entries) {
        const bool changed = !entry.sha256.isEmpty() && entry.sha256 != m_localSha.value(entry.rel);
        if (changed || !QFileInfo(filePath(entry.rel)).isFile())
            list.append(entry);
    }
    return list;
}

void CatalogIndex::load()
{
    m_entries.clear();
    m_localSha.clear();
    const FileIo::JsonResult read = FileIo::readJson(m_indexPath, kMaxFileBytes, FileIo::OnParseError::SetAside,
                                                     FileIo::JsonShape::Object);
    const QJsonObject root = read.doc.object();
    for (const QJsonValue& value : root.value(m_member).toArray()) {
        const QJsonObject object = value.toObject();
        CatalogEntry entry;
        entry.rel = object.value(kRel).toString();
        if (entry.rel.isEmpty())
            continue;
        entry.sha256 = object.value(kSha).toString();
        entry.size = truncatedNumber(object.value(kSize));
        entry.url = object.value(kUrl).toString();
        m_entries.append(entry);
    }
    const QJsonObject local = root.value(kLocal).toObject();
    for (auto it = local.begin(); it != local.end(); ++it)
        m_localSha.insert(it.key(), it.value().toString());
}

void CatalogIndex::holdSaves(bool held)
{
    m_held = held;
    if (!held && m_unsaved)
        save();
}

void CatalogIndex::save()
{
    if (m_held) {
        m_unsaved = true;
        return;
    }
    m_unsaved = false;
    QJsonArray list;
    for (const CatalogEntry& entry : m_entries)
        list.append(QJsonObject{{kRel, entry.rel}, {kSha, entry.sha256}, {kSize, double(entry.size)}, {kUrl, entry.url}});
    QJsonObject local;
    for (auto it = m_localSha.begin(); it != m_localSha.end(); ++it)
        local.insert(it.key(), it.value());
    // A failed write is not reported: the memory stays current and the next save tries again.
    FileIo::writeJson(m_indexPath, QJsonDocument(QJsonObject{{m_member, list}, {kLocal, local}}), kMaxFileBytes);
}

} // namespace Core
