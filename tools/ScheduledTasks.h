#pragma once

#include "core/Singleton.h"
#include "tools/TaskRule.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The tick that takes a turn: the window's or the background one. Each keeps its own log lines.
struct TaskTick
{
    QString category;           // of its log lines
    QString operation;          // under which its program starts are recorded
    QWidget* parent = nullptr;  // of the confirmation box
    // Its line for a task about to be carried out or noted as missed.
    std::function<void(const TimedTask&, const TimedTasks::Turn&)> narrate;
    // Its line for each repeat step a turn moves a task on by.
    std::function<void(const QDateTime&)> stepped;
};

// Carries out the timed events that are due, the one way for both task ticks: whichever tick finds a
// task due first carries it out with all it brings (the reminder through the reminder gates, with its
// sound and count; the points and the day's check-in of a one-time task done). What a turn made of a
// task is kept here too, so a task the file still shows due because its save failed is not carried
// out again: a later tick takes the kept outcome instead, and its save tries again.
class TaskRunner
{
public:
    static TaskRunner* instance();

    // The turn of `task` at `now`, carried out once however many ticks find it due. True when the
    // task changed and is to be written.
    bool takeTurn(TimedTask& task, const QDateTime& now, const TaskTick& tick);

    bool keepsOutcomes() const { return !m_outcomes.isEmpty(); }
    // The file now holds `tasks`: the outcomes of the tasks it no longer shows pending are in it, or
    // the task has been edited or removed since, and are forgotten.
    void saved(const QList<TimedTask>& tasks);

private:
    friend class Core::Singleton<TaskRunner>;
    TaskRunner() = default;

    // What an outcome is known by: the task as it was when its turn came.
    static QString turnKey(const TimedTask& task);
    bool perform(const TimedTask& task, const TaskTick& tick);

    QHash<QString, TimedTask> m_outcomes;
};

// The step of start-up's 30-second task timer: runs the scheduled tasks of "tasks.json" that are due.
void scheduledTaskTick();
