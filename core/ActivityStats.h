#pragma once

#include <QSettings>

#include <functional>

namespace Core {

class DailyCounters;
class PointsLedger;

// Activity statistics: totals, the day counters, the reading and favourite streaks and the mood history.
class ActivityStats
{
public:
    struct Announce
    {
        std::function<void(int todayCount)> taskRecordBroken;
        std::function<void(int days)> streakMilestone;
    };

    ActivityStats(QSettings& settings, DailyCounters& daily, PointsLedger& points, Announce announce);

    void incrementChatCount();
    void incrementReminderCount();
    int taskDoneCountToday() const;
    void recordTaskDone();
    void recordDailyRead();
    // Counts today's favourites and pays the favourite bonuses and streaks.
    void recordFavoriteAdded();
    int lanAnnounceCountToday() const;
    void incrementLanAnnounceCount();
    void appendMoodHistory(int level);

private:
    QSettings& m_settings;
    DailyCounters& m_daily;
    PointsLedger& m_points;
    Announce m_announce;
};

} // namespace Core
