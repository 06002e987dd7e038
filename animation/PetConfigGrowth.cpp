#include "animation/PetConfig.h"

#include "animation/PetConfigLog.h"
#include "core/Clock.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr int kMaxNeeds = 8;
}

void PetConfig::readNeeds(const QJsonValue& section)
{
    QList<NeedSpec> list;
    for (const QJsonValue& element : section.toArray()) {
        const QJsonObject entry = element.toObject();
        NeedSpec need;
        need.id = entry.value(QLatin1String("id")).toString().trimmed();
        if (need.id.isEmpty()) {
            PetConfigLog::warning() << "[PetConfig] needs entry without id, dropped";
            continue;
        }
        if (need.id.contains(QLatin1Char('/')) || need.id.contains(QLatin1Char('\\'))) {
            PetConfigLog::warning() << "[PetConfig] needs id contains a path separator, dropped:" << need.id;
            continue;
        }
        if (std::any_of(list.cbegin(), list.cend(), [&need](const NeedSpec& n) { return n.id == need.id; })) {
            PetConfigLog::warning() << "[PetConfig] duplicate need id, dropped:" << need.id;
            continue;
        }
        if (list.size() >= kMaxNeeds) {
            PetConfigLog::warning() << "[PetConfig] more than" << kMaxNeeds << "needs, dropped:" << need.id;
            continue;
        }
        need.label = entry.value(QLatin1String("label")).toString().trimmed();
        if (need.label.isEmpty())
            need.label = need.id;
        need.initial = std::clamp(entry.value(QLatin1String("initial")).toInt(80), 0, 100);
        need.decayPerHour = entry.value(QLatin1String("decay_per_hour")).toDouble(60.0);
        need.lowLine = entry.value(QLatin1String("low_line")).toString().trimmed();
        need.lowLineMany = entry.value(QLatin1String("low_line_many")).toString().trimmed();
        list.append(need);
    }
    if (list.isEmpty()) {
        PetConfigLog::warning() << "[PetConfig] needs parsed to nothing, keeping defaults";
        return;
    }
    m_needs = list;
    QStringList ids, rates;
    for (const NeedSpec& need : list) {
        ids.append(need.id);
        rates.append(QStringLiteral("%1=%2/min").arg(need.id).arg(need.decayPerHour / 60.0, 0, 'f', 3));
    }
    PetConfigLog::debug().noquote() << "[PetConfig] needs dims:" << ids.join(QLatin1Char(',')) << "| per-minute decay:"
                                    << rates.join(QLatin1Char(' '));
}

void PetConfig::readGrowth(const QJsonObject& section)
{
    const int frames = section.value(QLatin1String("frames")).toInt(0);
    const int hours = section.value(QLatin1String("hours_per_frame")).toInt(0);
    if (frames < 1 || hours < 1) {
        m_growth = GrowthSpec();
        return;
    }
    m_growth.row = std::max(0, section.value(QLatin1String("row")).toInt(0));
    m_growth.frames = frames;
    m_growth.hoursPerFrame = hours;
    const double days = section.value(QLatin1String("days_per_fertilize")).toDouble(0.0);
    m_growth.daysPerFertilize = days > 0.0 ? days : 0.0;
    const int bloom = section.value(QLatin1String("bloom_frame")).toInt(-1);
    m_growth.bloomFrame = bloom >= 0 && bloom < frames ? bloom : -1;
    PetConfigLog::debug() << "[PetConfig] growth: row=" << m_growth.row << "frames=" << frames
                          << "hours_per_frame=" << hours << "days_per_fertilize=" << m_growth.daysPerFertilize
                          << "bloom_frame=" << m_growth.bloomFrame;
}

int PetConfig::growthStageForFrame(int careCount) const
{
    if (m_stageDirs.size() < 2)
        return 1;
    const int reached = int(std::count_if(m_careNeeded.cbegin(), m_careNeeded.cend(),
                                          [careCount](int threshold) { return threshold <= careCount; }));
    return std::clamp(1 + reached, 1, int(m_stageDirs.size()));
}

int growthFrameIndex(const GrowthSpec& growth, const QDateTime& plantedAt, double bonusDays)
{
    if (growth.frames < 1 || growth.hoursPerFrame < 1 || !plantedAt.isValid())
        return -1;
    const double hours = plantedAt.secsTo(Core::Clock::now()) / 3600.0 + bonusDays * 24.0;
    const double index = std::floor(hours / growth.hoursPerFrame);
    return int(std::clamp(index, 0.0, double(growth.frames - 1)));
}

} // namespace Desktop
