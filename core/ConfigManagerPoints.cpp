// The points ledger and the daily caps of the point sources.
#include "core/ConfigManager.h"


#include <limits>

namespace Core {

namespace {
// Sums run in 64 bits and stay inside the int range, so a huge delta cannot wrap a balance.
int clampedSum(qint64 a, qint64 b)
{
    const qint64 sum = a + b;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), sum, std::numeric_limits<int>::max()));
}

const QString kBalance = QStringLiteral("Points/Balance");
const QString kEarned = QStringLiteral("Points/Earned");
const QString kSpent = QStringLiteral("Points/Spent");
const QString kUnlocked = QStringLiteral("Points/Unlocked");
} // namespace

const QList<int>& ConfigManager::milestoneThresholds()
{
    static const QList<int> thresholds{50, 150, 300, 500, 1000, 2500, 5000};
    return thresholds;
}

int ConfigManager::pointsBalance() const
{
    return isSignatureValid() ? m_settings->value(kBalance, 0).toInt() : 0;
}

int ConfigManager::pointsEarned() const
{
    if (!isSignatureValid())
        return 0;
    return m_settings->value(kEarned, m_settings->value(kBalance, 0).toInt()).toInt();
}

int ConfigManager::pointsSpent() const
{
    return isSignatureValid() ? m_settings->value(kSpent, 0).toInt() : 0;
}

QStringList ConfigManager::unlockedMilestones() const
{
    return m_settings->value(kUnlocked).toStringList();
}

int ConfigManager::adjustPoints(int delta)
{
    const int old = pointsBalance();
    const int total = clampedSum(old, delta);
    m_settings->setValue(kBalance, total);
    if (delta > 0) {
        const int earned = m_settings->value(kEarned, old).toInt();
        m_settings->setValue(kEarned, clampedSum(earned, delta));
    } else if (delta < 0) {
        const int spent = m_settings->value(kSpent, 0).toInt();
        m_settings->setValue(kSpent, clampedSum(spent, -qint64(delta)));
    }

    QList<int> reached;
    if (delta >= 1) {
        QStringList unlocked = m_settings->value(kUnlocked).toStringList();
        for (int threshold : milestoneThresholds()) {
            const QString text = QString::number(threshold);
            if (old < threshold && total >= threshold && !unlocked.contains(text)) {
                unlocked.append(text);
                reached.append(threshold);
            }
        }
        if (!reached.isEmpty())
            m_settings->setValue(kUnlocked, unlocked);
    }

    m_settings->setValue(QStringLiteral("Security/DataSignature"), computeSignature());
    for (int threshold : qAsConst(reached))
        emit milestoneUnlocked(threshold);
    emit pointsChanged(total, delta);
    m_settings->sync();
    return total;
}

void ConfigManager::addPoints(int amount)
{
    if (amount >= 1)
        adjustPoints(amount);
}

bool ConfigManager::spendPoints(int cost)
{
    if (cost < 1)
        return true;
    if (pointsBalance() < cost)
        return false;
    adjustPoints(-cost);
    return true;
}

int ConfigManager::grantDaily(const QString& dateKey, const QString& countKey, int cap, int n)
{
    if (n <= 0)
        return 0;
    startDayIfNew(dateKey, countKey);
    const int used = m_settings->value(countKey, 0).toInt();
    if (used >= cap)
        return 0;
    const int granted = qMin(n, cap - used);
    m_settings->setValue(countKey, used + granted);
    return granted;
}

bool ConfigManager::awardInteractionPoints(int n)
{
    const int granted = grantDaily(QStringLiteral("Interaction/Date"), QStringLiteral("Interaction/Points"), 250, n);
    if (granted <= 0)
        return false;
    adjustPoints(granted);
    return true;
}

bool ConfigManager::awardCarePoints(int n)
{
    const int granted = grantDaily(QStringLiteral("CarePoints/Date"), QStringLiteral("CarePoints/Points"), 10, n);
    return granted > 0 && awardInteractionPoints(granted);
}

bool ConfigManager::awardChatPoints(int n)
{
    const int granted = grantDaily(QStringLiteral("AI/Date"), QStringLiteral("AI/ChatPoints"), 5, n);
    return granted > 0 && awardInteractionPoints(granted);
}

bool ConfigManager::awardTouchPoints(int n)
{
    const int granted = grantDaily(QStringLiteral("TouchPoints/Date"), QStringLiteral("TouchPoints/Points"), 4, n);
    return granted > 0 && awardInteractionPoints(granted);
}

int ConfigManager::awardExplorePoints(int n)
{
    const int granted = grantDaily(QStringLiteral("Explore/PointsDate"), QStringLiteral("Explore/Points"), 20, n);
    if (granted > 0)
        adjustPoints(granted);
    return granted;
}

bool ConfigManager::awardPomodoroPoints(int n)
{
    const int granted =
        grantDaily(QStringLiteral("Pomodoro/PointsDate"), QStringLiteral("Pomodoro/Points"), 8, n);
    if (granted <= 0)
        return false;
    adjustPoints(granted);
    return true;
}

bool ConfigManager::awardTaskEventPoints(int n)
{
    const int granted = grantDaily(QStringLiteral("TaskEvent/Date"), QStringLiteral("TaskEvent/Points"), 12, n);
    if (granted <= 0)
        return false;
    adjustPoints(granted);
    return true;
}

int ConfigManager::interactionPointsToday() const
{
    return dailyCount(QStringLiteral("Interaction/Points"), QStringLiteral("Interaction/Date"));
}

} // namespace Core
