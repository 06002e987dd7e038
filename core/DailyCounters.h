#pragma once

#include "core/SettingsKey.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace Core {

// Counters of one day: a count key paired with a date key; the count is today's only while the
// date key holds today's date.
class DailyCounters
{
public:
    explicit DailyCounters(QSettings& settings) : m_settings(settings) {}

    bool holdsToday(const QString& dateKey) const;
    // When the date key is not today: stamps today (as "yyyy-MM-dd" text for `textDate`) and empties
    // the counter (`empty`: 0, or an empty list).
    void startDayIfNew(const QString& dateKey, const QString& countKey, const QVariant& empty = 0,
                       bool textDate = false);
    int count(const QString& countKey, const QString& dateKey) const;
    // Resets a counter left from another day, then adds `delta`; returns the new count.
    int add(const QString& countKey, const QString& dateKey, int delta);
    // Grants what is left of today's allowance `cap`; returns the granted part.
    int grant(const DayCounter& counter, int cap, int n);

    int count(const DayCounter& counter) const { return count(counter.count.name(), counter.date.name()); }
    int add(const DayCounter& counter, int delta);

private:
    int addToday(const QString& countKey, int delta);

    QSettings& m_settings;
};

} // namespace Core
