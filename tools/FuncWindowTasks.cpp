#include "tools/FuncWindow.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "tools/ScheduledTasks.h"
#include "tools/TimedEventsPage.h"

void FuncWindow::onTaskTimerTick()
{
    if (TaskStore::taskTickBusy)
        return;
    const TaskStore::TickHold hold;

    const bool reloaded = m_taskStore.reloadIfChanged();
    QList<TimedTask>& tasks = m_taskStore.tasks();

    const QDateTime now = Core::Clock::now();
    logInfo(LogCategory::Timer, QStringLiteral("tick: tasks=%1").arg(tasks.size()));
    TaskTick tick;
    tick.category = LogCategory::Timer;
    tick.operation = QStringLiteral("timedTask");
    tick.parent = this;
    tick.narrate = [](const TimedTask& task, const TimedTasks::Turn& due) {
        if (due.kind == TimedTasks::Turn::Missed) {
            logInfo(LogCategory::Timer, QStringLiteral("  -> MISSED (overdue %1 min, grace %2): %3")
                                            .arg(due.lateSeconds / 60)
                                            .arg(TimedTasks::GraceSeconds / 60)
                                            .arg(task.description));
            return;
        }
        logInfo(LogCategory::Timer, QStringLiteral("  -> EXECUTING: %1 repeat=%2")
                                        .arg(task.description, QString::number(task.repeatCount)));
    };
    tick.stepped = [](const QDateTime& time) {
        logInfo(LogCategory::Timer,
                QStringLiteral("  -> rescheduled to: ") + time.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    };
    bool changed = false;
    for (int i = 0; i < tasks.size(); ++i) {
        // Copied: a handler of the reminder may reach the list before the call returns.
        TimedTask task = tasks[i];
        if (!task.scheduled())
            continue;
        logInfo(LogCategory::Timer, QStringLiteral("  task[%1]: due=%2 now=%3")
                                        .arg(i)
                                        .arg(task.triggerTime.toString(QStringLiteral("HH:mm:ss")),
                                             now.toString(QStringLiteral("HH:mm:ss"))));
        if (!TaskRunner::instance()->takeTurn(task, now, tick))
            continue;
        tasks[i] = task;
        changed = true;
    }

    if (changed || m_taskStore.unsaved()) {
        m_taskStore.save();
        if (!m_taskStore.unsaved())
            TaskRunner::instance()->saved(tasks);
    }
    if (changed || reloaded)
        m_timedPage->refreshTaskList();
}
