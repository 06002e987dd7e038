#include "tools/FuncWindow.h"

#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "tools/TaskPowerConfirm.h"
#include "tools/TaskRule.h"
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
    const auto rescheduled = [](const QDateTime& time) {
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
        const TimedTasks::Turn turn = TimedTasks::takeTurn(
            task, now,
            [this, &task](const TimedTasks::Turn& due) {
                if (due.kind == TimedTasks::Turn::Missed) {
                    logInfo(LogCategory::Timer, QStringLiteral("  -> MISSED (overdue %1 min, grace %2): %3")
                                                    .arg(due.lateSeconds / 60)
                                                    .arg(TimedTasks::GraceSeconds / 60)
                                                    .arg(task.description));
                    return false;
                }
                logInfo(LogCategory::Timer, QStringLiteral("  -> EXECUTING: %1 repeat=%2")
                                                .arg(task.description, QString::number(task.repeatCount)));
                return executeTask(task);
            },
            rescheduled);
        if (turn.kind == TimedTasks::Turn::NotDue)
            continue;
        tasks[i] = task;
        if (turn.performed && !task.repeats()) {
            Core::ConfigManager::instance()->awardTaskEventPoints(1);
            Core::ConfigManager::instance()->recordTaskDone();
        }
        changed = true;
    }

    if (changed) {
        m_taskStore.save();
        m_timedPage->refreshTaskList();
    } else if (reloaded) {
        m_timedPage->refreshTaskList();
    }
}

bool FuncWindow::executeTask(const TimedTask& task)
{
    switch (task.action) {
    case TimedTasks::Reminder:
        emit reminderTrigger(task.description);
        return true;
    case TimedTasks::Shutdown:
    case TimedTasks::Restart: {
        const bool shutdown = task.action == TimedTasks::Shutdown;
        if (!confirmTaskPower(this, shutdown, task.description)) {
            logInfo(LogCategory::Timer, (shutdown ? QStringLiteral("shutdown cancelled by user: ")
                                                  : QStringLiteral("restart cancelled by user: "))
                                            + task.description);
            return false;
        }
        if (shutdown)
            MCP::SystemApi::instance()->shutdown();
        else
            MCP::SystemApi::instance()->restart();
        return true;
    }
    case TimedTasks::RunProgram: {
        if (task.programPath.isEmpty()) {
            logInfo(LogCategory::Timer, QStringLiteral("RUN_PROGRAM: empty path"));
            return true;
        }
        logInfo(LogCategory::Timer, QStringLiteral("RUN_PROGRAM: path=") + task.programPath);
        const QString result = MCP::SystemApi::instance()->openApp(task.programPath);
        logInfo(LogCategory::Timer, QStringLiteral("openApp result: ") + result);
        if (!result.isEmpty())
            return true;
        logInfo(LogCategory::Timer, QStringLiteral("fallback startDetached: ") + task.programPath);
        if (TimedTasks::startProgramLine(QStringLiteral("timedTask"), task.programPath))
            return true;
        logWarning(LogCategory::Timer, QStringLiteral("fallback startDetached failed: ") + task.programPath);
        return false;
    }
    default:
        return true;
    }
}
