#include "core/ActivityStats.h"

#include "core/Clock.h"
#include "core/ClockJump.h"
#include "core/DailyCounters.h"
#include "core/PointsLedger.h"
#include "core/SettingsKeys.h"

namespace Core {

namespace {
constexpr int kMoodHistoryCap = 90;
} // namespace

ActivityStats::ActivityStats(QSettings& settings, DailyCounters& daily, PointsLedger& points, Announce announce)
    : m_settings(settings)
    , m_daily(daily)
    , m_points(points)
    , m_announce(std::move(announce))
{
}

void ActivityStats::incrementChatCount()
{
    writeKey(m_settings, Keys::chatCount, readKey(m_settings, Keys::chatCount) + 1);
}

void ActivityStats::incrementReminderCount()
{
    writeKey(m_settings, Keys::reminderCount, readKey(m_settings, Keys::reminderCount) + 1);
}

int ActivityStats::taskDoneCountToday() const
{
    return m_daily.count(Keys::tasksDone);
}

void ActivityStats::recordTaskDone()
{
    const QDate today = Clock::today();
    const int count = m_daily.add(Keys::tasksDone, 1);
    if (count <= readKey(m_settings, Keys::bestDayCount))
        return;
    writeKey(m_settings, Keys::bestDayCount, count);
    writeKey(m_settings, Keys::bestDayDate, today);
    if (count >= 3 && readKey(m_settings, Keys::taskRecordDate) != today) {
        writeKey(m_settings, Keys::taskRecordDate, today);
        m_announce.taskRecordBroken(count);
    }
}

void ActivityStats::recordDailyRead()
{
    const QDate today = Clock::today();
    const QDate last = readKey(m_settings, Keys::readStreakDate);
    if (last == today)
        return;
    const int streak = ClockJump::streakOn(last, readKey(m_settings, Keys::readStreak), today);
    writeKey(m_settings, Keys::readStreak, streak);
    writeKey(m_settings, Keys::readStreakDate, today);
    for (int milestone : {3, 7, 30, 100}) {
        const QString text = QString::number(milestone);
        QStringList reached = readKey(m_settings, Keys::readStreakMilestones);
        if (streak == milestone && !reached.contains(text)) {
            reached.append(text);
            writeKey(m_settings, Keys::readStreakMilestones, reached);
            m_announce.streakMilestone(streak);
        }
    }
}

void ActivityStats::recordFavoriteAdded()
{
    const QDate today = Clock::today();
    if (readKey(m_settings, Keys::favoritesAdded.date) != today)
        writeKey(m_settings, Keys::favoritesAwarded, 0);
    const int count = m_daily.add(Keys::favoritesAdded, 1);
    const int due = qMin(count - 1, 3);
    const int awarded = readKey(m_settings, Keys::favoritesAwarded);
    if (due > awarded) {
        writeKey(m_settings, Keys::favoritesAwarded, due);
        m_points.adjust(due - awarded);
    }

    const QDate last = readKey(m_settings, Keys::favoriteStreakDate);
    if (last == today)
        return;
    const int stored = readKey(m_settings, Keys::favoriteStreak);
    const int streak = stored > 0 ? ClockJump::streakOn(last, stored, today) : 1;
    writeKey(m_settings, Keys::favoriteStreak, streak);
    writeKey(m_settings, Keys::favoriteStreakDate, today);
    // A streak kept across a clock set back was paid for when it reached its length.
    if (streak == stored)
        return;
    if (streak == 2)
        m_points.adjust(50);
    else if (streak == 3)
        m_points.adjust(80);
}

int ActivityStats::lanAnnounceCountToday() const
{
    return m_daily.count(Keys::lanAnnounces);
}

void ActivityStats::incrementLanAnnounceCount()
{
    m_daily.add(Keys::lanAnnounces, 1);
}

void ActivityStats::appendMoodHistory(int level)
{
    const QString prefix = Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(':');
    const QString entry = prefix + QString::number(level);
    QStringList history = readKey(m_settings, Keys::moodHistory);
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
    writeKey(m_settings, Keys::moodHistory, history);
}

} // namespace Core
