#include "pets/CompanionHub.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"

#include <QDateTime>
#include <QDebug>
#include <QSettings>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int FertilizePerWindow = 2;
constexpr qint64 WindowSecs = 172800;
constexpr qint64 FutureToleranceSecs = 300;

QString plantKey(const QString& plant, const char* name)
{
    return QStringLiteral("Plants/%1/").arg(plant) + QLatin1String(name);
}

QDateTime nowUnless(const QDateTime& at)
{
    return at.isValid() ? at : Core::Clock::now();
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

double CompanionHub::addGrowthBonus(const QString& plant, double days)
{
    const double current = growthBonusDays(plant);
    QSettings* s = settings();
    if (plant.isEmpty() || !(days > 0.0) || !s)
        return current;
    const double total = current + days;
    s->setValue(plantKey(plant, "GrowthBonus"), total);
    Core::syncSettingsFile(*s);
    logInfo(LogCategory::Hub, QStringLiteral("growth bonus %1 -> %2 days").arg(plant).arg(total, 0, 'g', -1));
    return total;
}

QStringList CompanionHub::fertilizeWindow(QSettings* settings, const QString& plant, const QDateTime& now)
{
    if (!settings || plant.isEmpty())
        return {};
    const QDateTime start = now.addSecs(-WindowSecs);
    const QDateTime late = now.addSecs(FutureToleranceSecs);
    QStringList kept;
    for (const QString& entry : settings->value(plantKey(plant, "FertilizeTimes")).toStringList()) {
        const QDateTime at = QDateTime::fromString(entry, Qt::ISODate);
        if (at.isValid() && at >= start && at <= late)
            kept.append(at.toString(Qt::ISODate));
    }
    kept.sort(Qt::CaseSensitive);
    return kept;
}

FertilizeQuota CompanionHub::fertilizeQuota(const QString& plant, const QDateTime& at)
{
    FertilizeQuota quota;
    QSettings* s = settings();
    if (!s || plant.isEmpty())
        return quota;
    const QDateTime now = nowUnless(at);
    const QStringList times = fertilizeWindow(s, plant, now);
    quota.usesLeft = std::max(0, FertilizePerWindow - int(times.size()));
    if (quota.usesLeft == 0) {
        const QDateTime oldest = QDateTime::fromString(times.first(), Qt::ISODate);
        const qint64 secs = now.secsTo(oldest.addSecs(WindowSecs));
        quota.waitHours = int(std::max<qint64>(1, (secs + 3599) / 3600));
    }
    return quota;
}

void CompanionHub::fertilizePlant(const QString& plant, const QDateTime& at)
{
    QSettings* s = settings();
    if (plant.isEmpty() || !s)
        return;
    const QDateTime now = nowUnless(at);
    QStringList times = fertilizeWindow(s, plant, now);
    times.append(now.toString(Qt::ISODate));
    s->setValue(plantKey(plant, "FertilizeTimes"), times);
    Core::syncSettingsFile(*s);
    logInfo(LogCategory::Hub, QStringLiteral("fertilize %1 at %2, window now %3/%4")
                                  .arg(plant, now.toString(Qt::ISODate))
                                  .arg(times.size())
                                  .arg(FertilizePerWindow));
}

int CompanionHub::addCare(int slot, int delta)
{
    if (slot < 0)
        return 0;
    const int count = std::max(0, slotCareCount(slot, 0) + delta);
    ensureSlotsMigrated();
    if (!settings())
        return count;
    m_store.setCareCount(slot, count);
    logInfo(LogCategory::Hub, QStringLiteral("care slot %1 -> %2").arg(slot).arg(count));
    return count;
}

// Each character's configuration is looked at once per process, also when it fails to load.
int CompanionHub::plantGrowthFrame(const QString& plant)
{
    if (plant.isEmpty())
        return -1;
    if (!m_growthProbed.contains(plant)) {
        m_growthProbed.insert(plant);
        if (PetConfig* config = PetConfig::load(plant, nullptr)) {
            m_growthSpecs.insert(plant, config->growth());
            delete config;
        }
    }
    const auto spec = m_growthSpecs.constFind(plant);
    if (spec == m_growthSpecs.constEnd())
        return -1;
    return growthFrameIndex(*spec, growthStart(plant, false), growthBonusDays(plant));
}

} // namespace Desktop
