// Activity statistics: totals, the day counters, the reading and favourite streaks and the mood history.
#include "core/ConfigManager.h"

#include "core/Clock.h"

namespace Core {

namespace {
const QString kReadMilestones = QStringLiteral("Stats/ReadStreakMilestones");
constexpr int kMoodHistoryCap = 90;

// A day streak grows only when its last day was exactly yesterday; anything else starts it anew.
int nextStreak(const QDate& lastDay, int streak, const QDate& today)
{
    return lastDay.isValid() && lastDay == today.addDays(-1) ? streak + 1 : 1;
}
} // namespace

int ConfigManager::chatCount() const
{
    return m_settings->value(QStringLiteral("Stats/ChatCount"), 0).toInt();
}

int ConfigManager::reminderCount() const
{
    return m_settings->value(QStringLiteral("Stats/ReminderCount"), 0).toInt();
}

int ConfigManager::streak() const
{
    return m_settings->value(QStringLiteral("Stats/Streak"), 0).toInt();
}

void ConfigManager::incrementChatCount()
{
    m_settings->setValue(QStringLiteral("Stats/ChatCount"), chatCount() + 1);
}

void ConfigManager::incrementReminderCount()
{
    m_settings->setValue(QStringLiteral("Stats/ReminderCount"), reminderCount() + 1);
}

void ConfigManager::setStreak(int days)
{
    m_settings->setValue(QStringLiteral("Stats/Streak"), days);
}

QDate ConfigManager::firstRunDate() const
{
    return m_settings->value(QStringLiteral("Stats/FirstRunDate")).toDate();
}

void ConfigManager::setFirstRunDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Stats/FirstRunDate"), date);
}

QDate ConfigManager::lastActiveDate() const
{
    return m_settings->value(QStringLiteral("Stats/LastActiveDate")).toDate();
}

void ConfigManager::setLastActiveDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Stats/LastActiveDate"), date);
}

int ConfigManager::taskDoneCountToday() const
{
    return dailyCount(QStringLiteral("Stats/TaskDoneCount"), QStringLiteral("Stats/TaskDoneDate"));
}

void ConfigManager::recordTaskDone()
{
    const QDate today = Clock::today();
    const int count = addDailyCount(QStringLiteral("Stats/TaskDoneCount"), QStringLiteral("Stats/TaskDoneDate"), 1);
    if (count <= m_settings->value(QStringLiteral("Stats/BestDayCount"), 0).toInt())
        return;
    m_settings->setValue(QStringLiteral("Stats/BestDayCount"), count);
    m_settings->setValue(QStringLiteral("Stats/BestDayDate"), today);
    if (count >= 3 && m_settings->value(QStringLiteral("Care/RecordDate")).toDate() != today) {
        m_settings->setValue(QStringLiteral("Care/RecordDate"), today);
        emit taskRecordBroken(count);
    }
}

void ConfigManager::recordDailyRead()
{
    const QDate today = Clock::today();
    const QDate last = m_settings->value(QStringLiteral("Stats/ReadStreakDate")).toDate();
    if (last == today)
        return;
    const int streak = nextStreak(last, m_settings->value(QStringLiteral("Stats/ReadStreak"), 0).toInt(), today);
    m_settings->setValue(QStringLiteral("Stats/ReadStreak"), streak);
    m_settings->setValue(QStringLiteral("Stats/ReadStreakDate"), today);
    for (int milestone : {3, 7, 30, 100}) {
        const QString text = QString::number(milestone);
        QStringList reached = m_settings->value(kReadMilestones).toStringList();
        if (streak == milestone && !reached.contains(text)) {
            reached.append(text);
            m_settings->setValue(kReadMilestones, reached);
            emit streakMilestone(streak);
        }
    }
}

void ConfigManager::recordFavoriteAdded()
{
    const QDate today = Clock::today();
    if (m_settings->value(QStringLiteral("Fav/Date")).toDate() != today)
        m_settings->setValue(QStringLiteral("Fav/Awarded"), 0);
    const int count = addDailyCount(QStringLiteral("Fav/Count"), QStringLiteral("Fav/Date"), 1);
    const int due = qMin(count - 1, 3);
    const int awarded = m_settings->value(QStringLiteral("Fav/Awarded"), 0).toInt();
    if (due > awarded) {
        m_settings->setValue(QStringLiteral("Fav/Awarded"), due);
        adjustPoints(due - awarded);
    }

    const QDate last = m_settings->value(QStringLiteral("Fav/StreakDate")).toDate();
    if (last == today)
        return;
    const int stored = m_settings->value(QStringLiteral("Fav/Streak"), 0).toInt();
    const int streak = stored > 0 ? nextStreak(last, stored, today) : 1;
    m_settings->setValue(QStringLiteral("Fav/Streak"), streak);
    m_settings->setValue(QStringLiteral("Fav/StreakDate"), today);
    if (streak == 2)
        adjustPoints(50);
    else if (streak == 3)
        adjustPoints(80);
}

int ConfigManager::lanAnnounceCountToday() const
{
    return dailyCount(QStringLiteral("LanAnnounce/Count"), QStringLiteral("LanAnnounce/Date"));
}

void ConfigManager::incrementLanAnnounceCount()
{
    addDailyCount(QStringLiteral("LanAnnounce/Count"), QStringLiteral("LanAnnounce/Date"), 1);
}

QStringList ConfigManager::moodHistory() const
{
    return m_settings->value(QStringLiteral("Mood/History")).toStringList();
}

void ConfigManager::appendMoodHistory(int level)
{
    const QString prefix = Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(':');
    const QString entry = prefix + QString::number(level);
    QStringList history = moodHistory();
    bool replaced = false;
    for (QString& existing : history) {
        if (existing.startsWith(prefix)) {
            existing = entry;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        history.append(entry);
        while (history.size() > kMoodHistoryCap)
            history.removeFirst();
    }
    m_settings->setValue(QStringLiteral("Mood/History"), history);
}

QDate ConfigManager::moodLastDate() const
{
    return m_settings->value(QStringLiteral("Mood/LastDate")).toDate();
}

void ConfigManager::setMoodLastDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Mood/LastDate"), date);
}

int ConfigManager::moodLastLevel() const
{
    return m_settings->value(QStringLiteral("Mood/LastLevel"), 0).toInt();
}

void ConfigManager::setMoodLastLevel(int level)
{
    m_settings->setValue(QStringLiteral("Mood/LastLevel"), level);
}

QDate ConfigManager::moodNextAskDate() const
{
    return m_settings->value(QStringLiteral("Mood/NextAskDate")).toDate();
}

void ConfigManager::setMoodNextAskDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Mood/NextAskDate"), date);
}

QDate ConfigManager::pomoDate() const
{
    return m_settings->value(QStringLiteral("Pomo/Date")).toDate();
}

void ConfigManager::setPomoDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Pomo/Date"), date);
}

} // namespace Core
