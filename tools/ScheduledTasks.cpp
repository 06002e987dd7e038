#include "tools/ScheduledTasks.h"

#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/ReminderManager.h"
#include "tools/TaskPowerConfirm.h"
#include "tools/TaskRule.h"
#include "tools/TaskStore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

void log(const QString& line)
{
    logInfo(LogCategory::TaskSched, line);
}

bool perform(const TimedTask& task)
{
    switch (task.action) {
    case TimedTasks::Reminder:
        if (Core::ReminderManager::instance()->fireUserEvent(task.description,
                                                             QString::fromUtf8(Texts::ReminderEventTitle)))
            return true;
        log(QStringLiteral("reminder dropped by the reminder gates: ") + task.description);
        return false;
    case TimedTasks::Shutdown:
    case TimedTasks::Restart: {
        const bool shutdown = task.action == TimedTasks::Shutdown;
        if (!confirmTaskPower(nullptr, shutdown, task.description)) {
            log(QStringLiteral("power action cancelled by user: ") + task.description);
            return false;
        }
        if (shutdown)
            MCP::SystemApi::instance()->shutdown();
        else
            MCP::SystemApi::instance()->restart();
        return true;
    }
    case TimedTasks::RunProgram: {
        const QString& path = task.programPath;
        if (path.isEmpty() || !MCP::SystemApi::instance()->openApp(path).isEmpty())
            return true;
        if (TimedTasks::startProgramLine(QStringLiteral("scheduledTask"), path))
            return true;
        logWarning(LogCategory::TaskSched, QStringLiteral("start failed: ") + path);
        return false;
    }
    default:
        return false;
    }
}

struct Change
{
    int index = -1;
    QString triggerTime;   // as read, to recognise the element again
    QString description;
    QJsonObject task;      // as it is to be written
};

bool sameTask(const QJsonValue& value, const Change& change)
{
    const QJsonObject task = value.toObject();
    return value.isObject() && task.value(QStringLiteral("triggerTime")).toString() == change.triggerTime
           && task.value(QStringLiteral("description")).toString() == change.description;
}

void runTick()
{
    const QString path = TaskStore::filePath();
    // A file that holds no array ends the tick; setting it aside is the window's, whose save would
    // replace it. This tick writes only onto an array it read.
    const TimedTasks::ArrayRead read = TimedTasks::readArray(path);
    if (!read.read)
        return;
    const QJsonArray& tasks = read.array;
    const QDateTime now = Core::Clock::now();
    QList<Change> changes;
    bool asked = false;
    for (int i = 0; i < tasks.size(); ++i) {
        const QJsonObject element = tasks.at(i).toObject();
        TimedTask task = TimedTask::fromJson(element);
        const TimedTasks::Turn turn = TimedTasks::takeTurn(task, now, [&task, &asked](const TimedTasks::Turn& due) {
            if (due.kind == TimedTasks::Turn::Missed) {
                log(QStringLiteral("missed (overdue %1 min): ").arg(due.lateSeconds / 60) + task.description);
                return false;
            }
            log(QStringLiteral("exec: ") + task.description + QStringLiteral(" action=") + QString::number(task.action)
                + QStringLiteral(" prog=") + task.programPath);
            asked = asked || task.action == TimedTasks::Shutdown || task.action == TimedTasks::Restart;
            return perform(task);
        });
        if (turn.kind == TimedTasks::Turn::NotDue)
            continue;
        // Only what the turn changed is written into the element; its other keys stay as they are.
        QJsonObject written = element;
        if (task.repeats()) {
            written.insert(QStringLiteral("triggerTime"), task.triggerTime.toString(Qt::ISODate));
        } else {
            written.insert(QStringLiteral("completed"), true);
            written.insert(QStringLiteral("missed"), task.missed);
        }
        changes.append({i, element.value(QStringLiteral("triggerTime")).toString(), task.description, written});
    }
    if (changes.isEmpty())
        return;
    // A confirmation box lets the user edit tasks meanwhile: write only onto what the file holds now,
    // and only where the element is still the one this run handled.
    QJsonArray current = tasks;
    if (asked) {
        const TimedTasks::ArrayRead again = TimedTasks::readArray(path);
        if (!again.read)
            return;
        current = again.array;
    }
    bool changed = false;
    for (const Change& change : qAsConst(changes)) {
        if (change.index < current.size() && sameTask(current.at(change.index), change)) {
            current.replace(change.index, change.task);
            changed = true;
        }
    }
    QString error;
    if (changed && !Core::FileIo::writeJson(path, QJsonDocument(current), TimedTasks::kMaxFileBytes, &error))
        logWarning(LogCategory::TaskSched, QStringLiteral("tasks.json not written: ") + error);
}

} // namespace

void scheduledTaskTick()
{
    if (TaskStore::taskTickBusy)
        return;
    const TaskStore::TickHold hold;
    runTick();
}
