#include "companion/FeedLogManager.h"

#include "companion/FoodCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Core {

namespace {
constexpr int kMaxRecords = 500;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

FeedLogEntry entryFrom(const QJsonValue& value)
{
    FeedLogEntry e;
    if (!value.isObject())
        return e;
    const QJsonObject o = value.toObject();
    e.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), kTimeFormat);
    e.foodId = o.value(QStringLiteral("food_id")).toString();
    e.foodName = o.value(QStringLiteral("food_name")).toString();
    e.petId = o.value(QStringLiteral("pet_id")).toString();
    e.level = o.value(QStringLiteral("level")).toInt(0);
    e.premium = o.value(QStringLiteral("premium")).toBool(false);
    e.source = o.value(QStringLiteral("source")).toString();
    e.trial = o.value(QStringLiteral("trial")).toBool(false);
    return e;
}
} // namespace

FeedLogManager* FeedLogManager::instance()
{
    return Singleton<FeedLogManager>::resettable();
}

void FeedLogManager::resetInstance()
{
    Singleton<FeedLogManager>::reset();
}

FeedLogManager::FeedLogManager()
    : m_path(ConfigManager::instance()->dataDir() + QStringLiteral("/feeding_log.json"))
{
    m_log = FileIo::readJson(m_path, FileIo::JsonShape::Array).doc.array();
}

void FeedLogManager::logFeed(const FoodItem& food, const QString& petId, bool trial)
{
    QJsonObject record{
        {QStringLiteral("time"), Clock::now().toString(kTimeFormat)},
        {QStringLiteral("food_id"), food.id},
        {QStringLiteral("food_name"), food.name},
        {QStringLiteral("pet_id"), petId},
        {QStringLiteral("level"), FoodCatalog::tier(food)},
        {QStringLiteral("premium"), FoodCatalog::isPremium(food)},
        {QStringLiteral("source"), trial ? QStringLiteral("trial") : QStringLiteral("feed")},
        {QStringLiteral("trial"), trial},
    };
    m_log.append(record);
    while (m_log.size() > kMaxRecords)
        m_log.removeFirst();
    // The whole log is in memory, so a failed write is made good by the next meal's.
    QString error;
    if (!FileIo::writeJson(m_path, QJsonDocument(m_log), FileIo::kDefaultMaxBytes, &error))
        logWarning(LogCategory::Need, QStringLiteral("cannot write ") + m_path + QStringLiteral(": ") + error);
    emit feedLogged();
}

QList<FeedLogEntry> FeedLogManager::recent(int maxCount) const
{
    QList<FeedLogEntry> out;
    for (int i = m_log.size() - 1; i >= 0 && out.size() < maxCount; --i)
        out.append(entryFrom(m_log.at(i)));
    return out;
}

} // namespace Core
