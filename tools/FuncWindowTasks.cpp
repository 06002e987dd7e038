#include "tools/FuncWindow.h"

#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/TimedEventsPage.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool FuncWindow::taskTickBusy = false;

namespace {
// Clears the busy flag on every way out of a tick.
struct TickHold
{
    TickHold() { FuncWindow::taskTickBusy = true; }
    ~TickHold() { FuncWindow::taskTickBusy = false; }
    TickHold(const TickHold&) = delete;
    TickHold& operator=(const TickHold&) = delete;
};
} // namespace

QString FuncWindow::tasksFilePath()
{
    const QString forced = Env::text(Env::TaskSpike);
    if (!forced.isEmpty())
        return forced;
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/tasks.json");
}

void FuncWindow::rescheduleTask(TimedTask& task)
{
    task.triggerTime = TimedTasks::nextTrigger(task.triggerTime, task.repeatCount, task.repeatUnit);
    logInfo(LogCategory::Timer,
            QStringLiteral("  -> rescheduled to: ") + task.triggerTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

void FuncWindow::onTaskTimerTick()
{
    if (taskTickBusy)
        return;
    const TickHold hold;

    const bool reloaded = m_timedPage->reloadTasksIfChanged();
    QList<TimedTask>& tasks = m_timedPage->tasks();

    const QDateTime now = Core::Clock::now();
    logInfo(LogCategory::Timer, QStringLiteral("tick: tasks=%1").arg(tasks.size()));
    bool changed = false;
    for (int i = 0; i < tasks.size(); ++i) {
        TimedTask& task = tasks[i];
        if (task.completed || !task.enabled || !task.triggerTime.isValid())
            continue;
        logInfo(LogCategory::Timer, QStringLiteral("  task[%1]: due=%2 now=%3")
                                        .arg(i)
                                        .arg(task.triggerTime.toString(QStringLiteral("HH:mm:ss")),
                                             now.toString(QStringLiteral("HH:mm:ss"))));
        if (now < task.triggerTime)
            continue;
        const qint64 late = task.triggerTime.secsTo(now);
        if (late <= TimedTasks::GraceSeconds) {
            logInfo(LogCategory::Timer, QStringLiteral("  -> EXECUTING: %1 repeat=%2")
                                            .arg(task.description, QString::number(task.repeatCount)));
            // Copied: a handler of the reminder may reach the list before the call returns.
            const bool ok = executeTask(TimedTask(task));
            TimedTask& done = tasks[i];
            if (!done.repeats()) {
                done.completed = true;
                done.missed = !ok;
                if (ok) {
                    Core::ConfigManager::instance()->awardTaskEventPoints(1);
                    Core::ConfigManager::instance()->recordTaskDone();
                }
            } else {
                rescheduleTask(done);
            }
        } else {
            logInfo(LogCategory::Timer, QStringLiteral("  -> MISSED (overdue %1 min, grace %2): %3")
                                            .arg(late / 60)
                                            .arg(TimedTasks::GraceSeconds / 60)
                                            .arg(task.description));
            if (!task.repeats()) {
                task.completed = true;
                task.missed = true;
            } else {
                for (int step = 0; step < TimedTasks::MaxCatchUpSteps && task.triggerTime <= now; ++step)
                    rescheduleTask(task);
            }
        }
        changed = true;
    }

    if (changed) {
        m_timedPage->saveTasks();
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

bool FuncWindow::confirmTaskPower(QWidget* parent, bool shutdown, const QString& description)
{
    logInfo(LogCategory::TaskPower,
            (shutdown ? QStringLiteral("confirm shutdown: ") : QStringLiteral("confirm restart: ")) + description);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(Texts::ReminderEventTitle),
                    QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownText : Texts::TaskPowerRestartText)
                        .arg(description),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QPushButton* confirm = box.addButton(
        QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownNow : Texts::TaskPowerRestartNow), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(Texts::TimedCancel), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.show();
    box.raise();
    box.activateWindow();
    QApplication::alert(&box);
    box.exec();
    return box.clickedButton() == confirm;
}
