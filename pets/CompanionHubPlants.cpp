#include "pets/CompanionHub.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/ClockJump.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int FertilizePerWindow = 2;
constexpr qint64 WindowSecs = 172800;
constexpr qint64 FutureToleranceSecs = 300;

QDateTime nowUnless(const QDateTime& at)
{
    return at.isValid() ? at : Core::Clock::now();
}
} // namespace

QDateTime CompanionHub::growthStart(const QString& plant, bool seedWhenMissing)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (plant.isEmpty())
        return {};
    const auto key = Core::Keys::plantGrowthStart.at(plant);
    const QDateTime now = Core::Clock::now();
    bool aheadOfClock = false;
    if (config->has(key)) {
        const QDateTime stored = config->read(key);
        // A start ahead of the clock was taken on a clock since set back: the plant grows from now
        // rather than standing still until the clock catches up.
        aheadOfClock = stored.isValid() && Core::ClockJump::since(stored, now).step == Core::ClockJump::Step::WentBack;
        if (stored.isValid() && !aheadOfClock)
            return stored;
        if (!stored.isValid())
            qWarning() << "[Hub] growth start unreadable for" << plant << ", re-seeding";
    }
    if (!seedWhenMissing && !aheadOfClock)
        return {};
    config->writeSynced(key, now);
    logInfo(LogCategory::Hub, QStringLiteral("growth start %1 = %2").arg(plant, now.toString(Qt::ISODate)));
    return now;
}

double CompanionHub::growthBonusDays(const QString& plant)
{
    if (plant.isEmpty())
        return 0.0;
    return Core::ConfigManager::instance()->read(Core::Keys::plantGrowthBonus.at(plant));
}

double CompanionHub::addGrowthBonus(const QString& plant, double days)
{
    const double current = growthBonusDays(plant);
    if (plant.isEmpty() || !(days > 0.0))
        return current;
    const double total = current + days;
    Core::ConfigManager::instance()->writeSynced(Core::Keys::plantGrowthBonus.at(plant), total);
    logInfo(LogCategory::Hub, QStringLiteral("growth bonus %1 -> %2 days").arg(plant).arg(total, 0, 'g', -1));
    return total;
}

QStringList CompanionHub::fertilizeWindow(const QString& plant, const QDateTime& now)
{
    if (plant.isEmpty())
        return {};
    const QDateTime start = now.addSecs(-WindowSecs);
    const QDateTime late = now.addSecs(FutureToleranceSecs);
    QStringList kept;
    for (const QString& entry : Core::ConfigManager::instance()->read(Core::Keys::plantFertilizeTimes.at(plant))) {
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
    if (plant.isEmpty())
        return quota;
    const QDateTime now = nowUnless(at);
    const QStringList times = fertilizeWindow(plant, now);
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
    if (plant.isEmpty())
        return;
    const QDateTime now = nowUnless(at);
    QStringList times = fertilizeWindow(plant, now);
    times.append(now.toString(Qt::ISODate));
    Core::ConfigManager::instance()->writeSynced(Core::Keys::plantFertilizeTimes.at(plant), times);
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
