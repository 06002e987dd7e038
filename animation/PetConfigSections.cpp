#include "animation/PetConfig.h"

#include "animation/PetConfigLog.h"

#include <QJsonArray>

namespace Desktop {

void PetConfig::readTriggers(const QJsonObject& section)
{
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        const PetAction action = actionByName(it.key());
        if (action == PetAction::None)
            continue;
        const QJsonObject entry = it.value().toObject();
        TriggerSpec spec;
        spec.type = entry.value(QLatin1String("type")).toString();
        spec.cooldownMs = entry.value(QLatin1String("cooldown_ms")).toInt(0);
        if (spec.type == QLatin1String("timer")) {
            const QJsonValue interval = entry.value(QLatin1String("interval_ms"));
            if (interval.isArray()) {
                spec.intervalMinMs = interval.toArray().at(0).toInt(3000);
                spec.intervalMaxMs = interval.toArray().at(1).toInt(5000);
            } else {
                spec.intervalMinMs = spec.intervalMaxMs = interval.toInt(3000);
            }
        } else if (spec.type == QLatin1String("random")) {
            spec.chance = float(entry.value(QLatin1String("chance")).toDouble(0.1));
        } else if (spec.type == QLatin1String("time_range")) {
            spec.startHour = entry.value(QLatin1String("start_hour")).toInt(0);
            spec.endHour = entry.value(QLatin1String("end_hour")).toInt(0);
        } else if (spec.type == QLatin1String("event")) {
            spec.eventName = entry.value(QLatin1String("event_name")).toString();
        }
        m_triggers.insert(action, spec);
    }
}

void PetConfig::readTransitions(const QJsonObject& section)
{
    m_transitionDefaultMs = section.value(QLatin1String("default_ms")).toInt(200);
    const QJsonObject overrides = section.value(QLatin1String("overrides")).toObject();
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        const QStringList parts = it.key().split(QStringLiteral("->"));
        if (parts.size() != 2)
            continue;
        const PetAction from = actionByName(parts.at(0));
        const PetAction to = actionByName(parts.at(1));
        if (from == PetAction::None || to == PetAction::None)
            continue;
        m_transitionOverrides.insert(qMakePair(from, to), it.value().toInt(0));
    }
}

int PetConfig::transitionMs(PetAction from, PetAction to) const
{
    return m_transitionOverrides.value(qMakePair(from, to), m_transitionDefaultMs);
}

void PetConfig::readLines(const QJsonObject& section)
{
    m_ambientLines.clear();
    for (const QJsonValue& element : section.value(QLatin1String("ambient")).toArray()) {
        const QString line = element.toString().trimmed();
        if (!line.isEmpty())
            m_ambientLines.append(line);
    }
    PetConfigLog::debug() << "[PetConfig] lines: ambient=" << m_ambientLines.size();
}

void PetConfig::readCare(const QJsonObject& section)
{
    const struct {
        const char* key;
        double* member;
        double fallback;
    } fractions[] = {
        {"rim_frac", &m_rimFrac, 0.72},
        {"water_hit_frac", &m_waterHitFrac, 0.5},
        {"fertilize_top_frac", &m_fertilizeTopFrac, 0.55},
        {"water_top_frac", &m_waterTopFrac, 0.95},
    };
    for (const auto& fraction : fractions) {
        const QLatin1String key(fraction.key);
        if (!section.contains(key))
            continue;
        const double value = section.value(key).toDouble(fraction.fallback);
        if (value > 0.0 && value <= 1.5) {
            *fraction.member = value;
        } else {
            PetConfigLog::warning().noquote() << "[PetConfig] care." + key << "out of range:" << value
                                              << "-> falling back to" << fraction.fallback;
            *fraction.member = fraction.fallback;
        }
    }
}

} // namespace Desktop
