#include "core/ClockJump.h"

#include <algorithm>

namespace Core::ClockJump {

Span since(const QDateTime& mark, const QDateTime& now)
{
    const qint64 secs = mark.secsTo(now);
    if (secs < 0)
        return {Step::WentBack, 0};
    return {Step::Passed, secs};
}

Span since(const QDateTime& mark, const BootReading& markBoot, const QDateTime& now, const BootReading& nowBoot)
{
    if (!markBoot.sameBootAs(nowBoot))
        return since(mark, now);
    const qint64 wall = mark.secsTo(now);
    const qint64 real = std::max<qint64>(0, (nowBoot.ms - markBoot.ms) / 1000);
    if (wall > real + ToleranceSecs)
        return {Step::JumpedAhead, real};
    if (wall < real - ToleranceSecs || wall < 0)
        return {Step::WentBack, real};
    return {Step::Passed, wall};
}

Days sinceDay(const QDate& mark, const QDate& today)
{
    const qint64 days = mark.daysTo(today);
    if (days < 0)
        return {Step::WentBack, 0};
    return {Step::Passed, days};
}

int streakOn(const QDate& last, int streak, const QDate& today)
{
    if (!last.isValid())
        return 1;
    const Days since = sinceDay(last, today);
    if (since.step == Step::WentBack || since.days == 0)
        return std::max(streak, 1);
    return since.days == 1 ? streak + 1 : 1;
}

} // namespace Core::ClockJump
