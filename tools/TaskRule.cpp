#include "tools/TaskRule.h"

namespace TimedTasks {

namespace {
QDateTime nextOccurrence(QDateTime time, int count, int unit, const QDateTime& now,
                         const std::function<void(const QDateTime&)>& stepped)
{
    for (int step = 0; step < MaxCatchUpSteps && time <= now; ++step) {
        time = unit == 1 ? time.addDays(7LL * count) : unit == 2 ? time.addMonths(count) : time.addDays(count);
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
    if (!task.scheduled() || now < task.triggerTime)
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
