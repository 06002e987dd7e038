#pragma once

#include "core/Clock.h"

#include <QDate>
#include <QDateTime>

// The one rule for every state the program ages by the wall clock. A stored mark ahead of the clock
// was set before the clock went back: it counts no time, and the caller moves it to now so that
// counting goes on from here, neither twice nor never. A mark stored with a boot reading also tells
// a clock moved forward (by hand, or a wrong clock set right) from time that really passed; the span
// counted is then the one the boot clock saw.
namespace Core::ClockJump {

enum class Step { Passed, WentBack, JumpedAhead };

struct Span
{
    Step step = Step::Passed;
    qint64 secs = 0;   // the time to count from the mark to now, never negative
};

// Wall and boot clock may part by this much without a jump: the time service's slewing, the
// moment between the two readings.
constexpr qint64 ToleranceSecs = 60;

// From `mark` to `now` on the wall clock alone.
Span since(const QDateTime& mark, const QDateTime& now);
// From a mark with the boot reading taken with it to now with its own. Within one boot the boot
// clock gives the span whichever way the wall clock moved; across boots only the wall clock can.
Span since(const QDateTime& mark, const BootReading& markBoot, const QDateTime& now, const BootReading& nowBoot);

struct Days
{
    Step step = Step::Passed;
    qint64 days = 0;   // whole calendar days from the mark to today, never negative
};
Days sinceDay(const QDate& mark, const QDate& today);

// A day streak on `today`, last counted on `last` (invalid: never): the same day or a day that lies
// ahead of today (the clock went back) keep it, the next day grows it, a gap starts it again at 1.
int streakOn(const QDate& last, int streak, const QDate& today);

} // namespace Core::ClockJump
