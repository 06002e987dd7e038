#include "pets/PetTriggers.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/PetView.h"

#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int TimeRangeCheckMs = 60000;
// A package's interval of 0 or less would re-arm the timer at once, a busy loop on the GUI thread.
constexpr int TriggerFloorMs = 1000;

bool rangeHolds(int startHour, int endHour, int hour)
{
    if (startHour > endHour)
        return hour >= startHour || hour < endHour;
    return startHour <= hour && hour < endHour;
}
} // namespace

PetTriggers::PetTriggers(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

void PetTriggers::installTriggers()
{
    qDeleteAll(m_triggerTimers);
    m_triggerTimers.clear();
    m_timeRanges.clear();
    m_inTimeRange = false;

    if (const PetConfig* config = m_view.petConfig()) {
        for (auto it = config->triggers().cbegin(); it != config->triggers().cend(); ++it) {
            const PetAction action = it.key();
            const TriggerSpec& spec = it.value();
            if (spec.type == QLatin1String("time_range")) {
                if (spec.startHour != spec.endHour) {
                    m_timeRanges.append({action, spec.startHour, spec.endHour});
                } else {
                    logWarning(LogCategory::Widget, QStringLiteral("time_range %1: start==end (%2), empty range, ignored")
                                                        .arg(petActionName(action))
                                                        .arg(spec.startHour));
                }
            } else if (spec.type == QLatin1String("timer")) {
                int minMs = spec.intervalMinMs;
                int maxMs = spec.intervalMaxMs;
                if (minMs < TriggerFloorMs || maxMs < TriggerFloorMs) {
                    logWarning(LogCategory::Widget, QStringLiteral("timer %1: interval [%2, %3] raised to at least %4 ms")
                                                        .arg(petActionName(action))
                                                        .arg(minMs)
                                                        .arg(maxMs)
                                                        .arg(TriggerFloorMs));
                    minMs = std::max(minMs, TriggerFloorMs);
                    maxMs = std::max(maxMs, TriggerFloorMs);
                }
                auto* timer = new QTimer(this);
                timer->setSingleShot(true);
                m_triggerTimers.insert(action, timer);
                connect(timer, &QTimer::timeout, this,
                        [this, action, timer, minMs, maxMs] { onTriggerTimer(action, timer, minMs, maxMs); });
                armTriggerTimer(timer, minMs, maxMs);
            }
        }
    }

    if (!m_triggerTimers.isEmpty())
        logInfo(LogCategory::Widget, QStringLiteral("trigger timers installed: %1").arg(m_triggerTimers.size()));
    if (!m_timeRanges.isEmpty()) {
        if (!m_timeRangeTimer) {
            m_timeRangeTimer = new QTimer(this);
            m_timeRangeTimer->setSingleShot(true);
            connect(m_timeRangeTimer, &QTimer::timeout, this, [this] {
                checkTimeRanges();
                if (m_timeRangeTimer)
                    m_timeRangeTimer->start(TimeRangeCheckMs);
            });
        }
        m_timeRangeTimer->start(TimeRangeCheckMs);
        logInfo(LogCategory::Widget, QStringLiteral("time_range triggers installed: %1").arg(m_timeRanges.size()));
    } else if (m_timeRangeTimer) {
        m_timeRangeTimer->stop();
    }
}

int PetTriggers::timeRangeCheckLeftMs() const
{
    return m_timeRangeTimer && m_timeRangeTimer->isActive() ? m_timeRangeTimer->remainingTime() : -1;
}

QMap<PetAction, int> PetTriggers::dueInMs() const
{
    QMap<PetAction, int> due;
    for (auto it = m_triggerTimers.cbegin(); it != m_triggerTimers.cend(); ++it) {
        if (it.value()->isActive())
            due.insert(it.key(), it.value()->remainingTime());
    }
    return due;
}

void PetTriggers::armTriggerTimer(QTimer* timer, int minMs, int maxMs)
{
    timer->start(maxMs > minMs ? Core::Random::uniform(minMs, maxMs - 1) : minMs);
}

void PetTriggers::onTriggerTimer(PetAction action, QTimer* timer, int minMs, int maxMs)
{
    if (m_view.currentAction() == PetAction::IdleBreath) {
        logInfo(LogCategory::Widget, QStringLiteral("trigger fired: ") + petActionName(action));
        m_view.play(action);
    }
    armTriggerTimer(timer, minMs, maxMs);
}

void PetTriggers::checkTimeRanges()
{
    if (m_timeRanges.isEmpty())
        return;
    const int hour = Core::Clock::now().time().hour();
    for (const TimeRangeEntry& entry : qAsConst(m_timeRanges)) {
        if (!rangeHolds(entry.startHour, entry.endHour, hour))
            continue;
        if (m_inTimeRange)
            return;
        const QString name = petActionName(entry.action);
        const PetConfig* config = m_view.petConfig();
        if (!config || !config->hasAction(entry.action)) {
            m_inTimeRange = true;
            logInfo(LogCategory::TimeRange, QStringLiteral("enter but action not in config, skip: ") + name);
        } else if (m_view.currentAction() == PetAction::IdleBreath) {
            m_inTimeRange = true;
            logInfo(LogCategory::TimeRange, QStringLiteral("enter ") + name);
            m_view.play(entry.action);
        } else {
            logInfo(LogCategory::TimeRange, QStringLiteral("enter ") + name + QStringLiteral(" (busy, deferred)"));
        }
        return;
    }
    if (m_inTimeRange) {
        m_inTimeRange = false;
        logInfo(LogCategory::TimeRange, QStringLiteral("leave -> idle_breath"));
        m_view.play(PetAction::IdleBreath);
    }
}

} // namespace Desktop
