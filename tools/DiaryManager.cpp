#include "tools/DiaryManager.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Texts.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Core {

DiaryManager* DiaryManager::instance()
{
    return Singleton<DiaryManager>::resettable();
}

QString DiaryManager::filePath()
{
    return ConfigManager::instance()->dataDir() + QStringLiteral("/diary.json");
}

QMap<QString, int> DiaryManager::emotionCounts(int days) const
{
    QMap<QString, int> counts;
    const QDate today = Clock::today();
    const QDate first = today.addDays(1 - days);
    // Read only; a damaged diary is its owner's to set aside.
    const FileIo::JsonResult read =
        FileIo::readJson(filePath(), FileIo::kDefaultMaxBytes, FileIo::OnParseError::Keep, FileIo::JsonShape::Array);
    for (const QJsonValue& value : read.doc.array()) {
        const QJsonObject entry = value.toObject();
        const QDate date = QDate::fromString(entry.value(QStringLiteral("date")).toString(), Qt::ISODate);
        if (!date.isValid() || date < first || date > today)
            continue;
        static const QStringList known{QStringLiteral("happy"), QStringLiteral("calm"), QStringLiteral("low"),
                                       QStringLiteral("anxious")};
        const QString emotion = entry.value(QStringLiteral("emotion")).toString();
        ++counts[known.contains(emotion) ? emotion : QStringLiteral("unknown")];
    }
    return counts;
}

QString DiaryManager::emotionLabel(const QString& emotion)
{
    if (emotion == QLatin1String("happy"))
        return QString::fromUtf8(Texts::EmotionHappy);
    if (emotion == QLatin1String("calm"))
        return QString::fromUtf8(Texts::EmotionCalm);
    if (emotion == QLatin1String("low"))
        return QString::fromUtf8(Texts::EmotionLow);
    if (emotion == QLatin1String("anxious"))
        return QString::fromUtf8(Texts::EmotionAnxious);
    return QString::fromUtf8(Texts::EmotionUnknown);
}

} // namespace Core
