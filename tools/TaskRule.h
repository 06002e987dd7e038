#pragma once

#include "tools/TimedTask.h"

#include <QDateTime>

#include <functional>

// When a timed event is due and what becomes of it, the one rule both task ticks follow.
namespace TimedTasks {

// A task seen up to this long after its time still runs; seen later, it is missed.
constexpr qint64 GraceSeconds = 600;
// The most repeat steps one turn moves a repeating task on by.
constexpr int MaxCatchUpSteps = 10000;

struct Turn
{
    enum Kind { NotDue, Run, Missed, Moved };
    Kind kind = NotDue;
    qint64 lateSeconds = 0;   // how long after its time the tick saw it
    bool performed = false;   // Run, and the tick carried it out
};

// One tick's turn of `task` at `now`. A pending task whose time has come is handed to `handle`: to
// carry out when the tick sees it at most GraceSeconds late (Run: `handle` answers whether it was
// carried out), else to note as missed (Missed: its answer does not count). Then a one-time
// task is completed, and missed unless it was carried out; a repeating one moves on to its next
// occurrence, its first time after now, in steps of repeatCount weeks (repeatUnit 1), calendar
// months (2; a missing day becomes the month's last) or days (any other unit), each step handed to
// `stepped`, and stays pending. A repeating task whose time lies more than one step ahead of now
// (set before the clock went back) moves back to its first time after now (Moved). A task that is
// not due is left as it is.
Turn takeTurn(TimedTask& task, const QDateTime& now, const std::function<bool(const Turn&)>& handle,
              const std::function<void(const QDateTime&)>& stepped = {});

} // namespace TimedTasks
