#include "pets/CompanionHub.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"

#include <QDateTime>
#include <QDebug>
#include <QSettings>

#include <algorithm>

namespace Desktop {

namespace {
QString plantKey(const QString& plant, const char* name)
{
    return QStringLiteral("Plants/%1/").arg(plant) + QLatin1String(name);
}
} // namespace

QSettings* CompanionHub::settings() const
{
    return Core::ConfigManager::instance()->settings();
}

QDateTime CompanionHub::growthStart(const QString& plant, bool seedWhenMissing)
{
    QSettings* s = settings();
    if (plant.isEmpty() || !s)
        return {};
    const QString key = plantKey(plant, "GrowthStart");
    if (s->contains(key)) {
        const QDateTime stored = s->value(key).toDateTime();
        if (stored.isValid())
            return stored;
        qWarning() << "[Hub] growth start unreadable for" << plant << ", re-seeding";
    }
    if (!seedWhenMissing)
        return {};
    const QDateTime now = Core::Clock::now();
    s->setValue(key, now);
    Core::syncSettingsFile(*s);
    logInfo(LogCategory::Hub, QStringLiteral("growth start %1 = %2").arg(plant, now.toString(Qt::ISODate)));
    return now;
}

double CompanionHub::growthBonusDays(const QString& plant)
{
    QSettings* s = settings();
    if (plant.isEmpty() || !s)
        return 0.0;
    return std::max(0.0, s->value(plantKey(plant, "GrowthBonus"), 0.0).toDouble());
}

} // namespace Desktop
