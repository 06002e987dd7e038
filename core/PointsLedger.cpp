#include "core/PointsLedger.h"

#include "core/DailyCounters.h"
#include "core/Inventory.h"
#include "core/SettingsKeys.h"

#include <limits>

namespace Core {

namespace {
// Sums run in 64 bits and stay inside the int range, so a huge delta cannot wrap a balance.
int clampedSum(qint64 a, qint64 b)
{
    const qint64 sum = a + b;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), sum, std::numeric_limits<int>::max()));
}
} // namespace

PointsLedger::PointsLedger(QSettings& settings, DailyCounters& daily, const Inventory& signature, Announce announce)
    : m_settings(settings)
    , m_daily(daily)
    , m_signature(signature)
    , m_announce(std::move(announce))
{
}

const QList<int>& PointsLedger::milestoneThresholds()
{
    static const QList<int> thresholds{50, 150, 300, 500, 1000, 2500, 5000};
    return thresholds;
}

int PointsLedger::balance() const
{
    return m_signature.isSignatureValid() ? readKey(m_settings, Keys::pointsBalance) : 0;
}

int PointsLedger::earned() const
{
    if (!m_signature.isSignatureValid())
        return 0;
    return m_settings.value(Keys::pointsEarned.name(), readKey(m_settings, Keys::pointsBalance)).toInt();
}

int PointsLedger::spent() const
{
    return m_signature.isSignatureValid() ? readKey(m_settings, Keys::pointsSpent) : 0;
}

int PointsLedger::adjust(int delta)
{
    const int old = balance();
    const int total = clampedSum(old, delta);
    writeKey(m_settings, Keys::pointsBalance, total);
    if (delta > 0) {
        const int earned = m_settings.value(Keys::pointsEarned.name(), old).toInt();
        writeKey(m_settings, Keys::pointsEarned, clampedSum(earned, delta));
    } else if (delta < 0) {
        const int spent = readKey(m_settings, Keys::pointsSpent);
        writeKey(m_settings, Keys::pointsSpent, clampedSum(spent, -qint64(delta)));
    }

    QList<int> reached;
    if (delta >= 1) {
        QStringList unlocked = readKey(m_settings, Keys::unlockedMilestones);
        for (int threshold : milestoneThresholds()) {
            const QString text = QString::number(threshold);
            if (old < threshold && total >= threshold && !unlocked.contains(text)) {
                unlocked.append(text);
                reached.append(threshold);
            }
        }
        if (!reached.isEmpty())
            writeKey(m_settings, Keys::unlockedMilestones, unlocked);
    }

    writeKey(m_settings, Keys::dataSignature, m_signature.computeSignature());
    m_announce(reached, total, delta);
    syncSettingsFile(m_settings);
    return total;
}

void PointsLedger::add(int amount)
{
    if (amount >= 1)
        adjust(amount);
}

bool PointsLedger::spend(int cost)
{
    if (cost < 1)
        return true;
    if (balance() < cost)
        return false;
    adjust(-cost);
    return true;
}

bool PointsLedger::adjustByGranted(int granted)
{
    if (granted <= 0)
        return false;
    adjust(granted);
    return true;
}

bool PointsLedger::awardInteraction(int n)
{
    return adjustByGranted(m_daily.grant(Keys::interactionPoints, 250, n));
}

bool PointsLedger::awardCare(int n)
{
    const int granted = m_daily.grant(Keys::carePoints, 10, n);
    return granted > 0 && awardInteraction(granted);
}

bool PointsLedger::awardChat(int n)
{
    const int granted = m_daily.grant(Keys::chatPoints, 5, n);
    return granted > 0 && awardInteraction(granted);
}

bool PointsLedger::awardTouch(int n)
{
    const int granted = m_daily.grant(Keys::touchPoints, 4, n);
    return granted > 0 && awardInteraction(granted);
}

int PointsLedger::awardExplore(int n)
{
    const int granted = m_daily.grant(Keys::explorePoints, 20, n);
    adjustByGranted(granted);
    return granted;
}

bool PointsLedger::awardPomodoro(int n)
{
    return adjustByGranted(m_daily.grant(Keys::pomodoroPoints, 8, n));
}

bool PointsLedger::awardTaskEvent(int n)
{
    return adjustByGranted(m_daily.grant(Keys::taskEventPoints, 12, n));
}

int PointsLedger::interactionToday() const
{
    return m_daily.count(Keys::interactionPoints);
}

} // namespace Core
