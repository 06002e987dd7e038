#include "tools/TaskRule.h"

#include "core/ClockJump.h"

namespace TimedTasks {

namespace {
QDateTime shifted(const QDateTime& time, int count, int unit)
{
    return unit == 1 ? time.addDays(7LL * count) : unit == 2 ? time.addMonths(count) : time.addDays(count);
}

// A turn whose previous turn still lies ahead of the clock was set on a clock since set back: it
// comes back to its first time after now, so the task is not silent until the clock catches up.
bool pullBack(TimedTask& task, const QDateTime& now)
{
    bool moved = false;
    for (int step = 0; step < MaxCatchUpSteps; ++step) {
        const QDateTime previous = shifted(task.triggerTime, -task.repeatCount, task.repeatUnit);
        if (Core::ClockJump::since(previous, now).step != Core::ClockJump::Step::WentBack)
            break;
        task.triggerTime = previous;
        moved = true;
    }
    return moved;
}

QDateTime nextOccurrence(QDateTime time, int count, int unit, const QDateTime& now,
                         const std::function<void(const QDateTime&)>& stepped)
{
    for (int step = 0; step < MaxCatchUpSteps && time <= now; ++step) {
        time = shifted(time, count, unit);
        if (stepped)
            stepped(time);
    }
    return time;
}
} // namespace

Turn takeTurn(TimedTask& task, const QDateTime& now, const std::function<bool(const Turn&)>& handle,
              const std::function<void(const QDateTime&)>& stepped)
{
    Turn turn;
    if (!task.scheduled())
        return turn;
    if (task.repeats() && pullBack(task, now)) {
        turn.kind = Turn::Moved;
        return turn;
    }
    if (now < task.triggerTime)
        return turn;
    turn.lateSeconds = task.triggerTime.secsTo(now);
    turn.kind = turn.lateSeconds <= GraceSeconds ? Turn::Run : Turn::Missed;
    const bool answer = handle(turn);
    turn.performed = turn.kind == Turn::Run && answer;
    if (task.repeats()) {
        task.triggerTime = nextOccurrence(task.triggerTime, task.repeatCount, task.repeatUnit, now, stepped);
    } else {
        task.completed = true;
        task.missed = !turn.performed;
    }
    return turn;
}

} // namespace TimedTasks
