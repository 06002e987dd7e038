#include "core/DailyCounters.h"

#include "core/Clock.h"

namespace Core {

bool DailyCounters::holdsToday(const QString& dateKey) const
{
    return m_settings.value(dateKey).toDate() == Clock::today();
}

void DailyCounters::startDayIfNew(const QString& dateKey, const QString& countKey, const QVariant& empty,
                                  bool textDate)
{
    if (holdsToday(dateKey))
        return;
    const QDate today = Clock::today();
    m_settings.setValue(dateKey, textDate ? QVariant(today.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(today));
    m_settings.setValue(countKey, empty);
}

int DailyCounters::count(const QString& countKey, const QString& dateKey) const
{
    return holdsToday(dateKey) ? m_settings.value(countKey, 0).toInt() : 0;
}

int DailyCounters::add(const QString& countKey, const QString& dateKey, int delta)
{
    startDayIfNew(dateKey, countKey);
    return addToday(countKey, delta);
}

int DailyCounters::add(const DayCounter& counter, int delta)
{
    startDayIfNew(counter.date.name(), counter.count.name(), 0, counter.textDate);
    return addToday(counter.count.name(), delta);
}

int DailyCounters::addToday(const QString& countKey, int delta)
{
    const int count = m_settings.value(countKey, 0).toInt() + delta;
    m_settings.setValue(countKey, count);
    return count;
}

int DailyCounters::grant(const DayCounter& counter, int cap, int n)
{
    if (n <= 0)
        return 0;
    const QString countKey = counter.count.name();
    startDayIfNew(counter.date.name(), countKey, 0, counter.textDate);
    const int used = m_settings.value(countKey, 0).toInt();
    if (used >= cap)
        return 0;
    const int granted = qMin(n, cap - used);
    m_settings.setValue(countKey, used + granted);
    return granted;
}

} // namespace Core
