#include "tools/ScheduledTasks.h"

#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/ReminderManager.h"
#include "tools/TaskPowerConfirm.h"
#include "tools/TaskStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

TaskRunner* TaskRunner::instance()
{
    return Core::Singleton<TaskRunner>::resettable();
}

QString TaskRunner::turnKey(const TimedTask& task)
{
    return QString::number(task.id.size()) + QLatin1Char(':') + task.id + QString::number(task.description.size())
           + QLatin1Char(':') + task.description + TimedTasks::isoTime(task.triggerTime);
}

bool TaskRunner::takeTurn(TimedTask& task, const QDateTime& now, const TaskTick& tick)
{
    // A task not yet due still has its turn taken: one set on a clock since set back moves back.
    if (!task.scheduled())
        return false;
    bool recalled = false;
    while (task.scheduled()) {
        const auto kept = m_outcomes.constFind(turnKey(task));
        if (kept == m_outcomes.cend())
            break;
        task.triggerTime = kept->triggerTime;
        task.completed = kept->completed;
        task.missed = kept->missed;
        recalled = true;
    }
    const QString key = turnKey(task);
    const TimedTasks::Turn turn = TimedTasks::takeTurn(
        task, now,
        [this, &task, &tick](const TimedTasks::Turn& due) {
            if (tick.narrate)
                tick.narrate(task, due);
            return due.kind == TimedTasks::Turn::Run && perform(task, tick);
        },
        tick.stepped);
    if (turn.kind == TimedTasks::Turn::NotDue)
        return recalled;
    m_outcomes.insert(key, task);
    if (turn.performed && !task.repeats()) {
        Core::ConfigManager::instance()->awardTaskEventPoints(1);
        Core::ConfigManager::instance()->recordTaskDone();
    }
    return true;
}

void TaskRunner::saved(const QList<TimedTask>& tasks)
{
    // A task the file shows pending may be further on in the window's list, by the outcomes kept
    // for it: those stay as long as the first does.
    QSet<QString> reached;
    for (const TimedTask& task : tasks) {
        if (!task.scheduled())
            continue;
        QString key = turnKey(task);
        while (!reached.contains(key)) {
            const auto kept = m_outcomes.constFind(key);
            if (kept == m_outcomes.cend())
                break;
            reached.insert(key);
            if (!kept->scheduled())
                break;
            key = turnKey(*kept);
        }
    }
    for (auto it = m_outcomes.begin(); it != m_outcomes.end();)
        it = reached.contains(it.key()) ? std::next(it) : m_outcomes.erase(it);
}

bool TaskRunner::perform(const TimedTask& task, const TaskTick& tick)
{
    const auto log = [&tick](const QString& line) { logInfo(tick.category, line); };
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
        if (!confirmTaskPower(tick.parent, shutdown, task.description)) {
            log((shutdown ? QStringLiteral("shutdown cancelled by user: ") : QStringLiteral("restart cancelled by user: "))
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
        const QString& path = task.programPath;
        if (path.isEmpty()) {
            log(QStringLiteral("RUN_PROGRAM: empty path"));
            return true;
        }
        log(QStringLiteral("RUN_PROGRAM: path=") + path);
        const QString result = MCP::SystemApi::instance()->openApp(path);
        log(QStringLiteral("openApp result: ") + result);
        if (!result.isEmpty())
            return true;
        log(QStringLiteral("fallback startDetached: ") + path);
        if (TimedTasks::startProgramLine(tick.operation, path))
            return true;
        logWarning(tick.category, QStringLiteral("fallback startDetached failed: ") + path);
        return false;
    }
    default:
        // Nothing was done: the task is missed, not counted as done.
        return false;
    }
}

namespace {

void log(const QString& line)
{
    logInfo(LogCategory::TaskSched, line);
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
    TaskRunner* runner = TaskRunner::instance();
    QList<Change> changes;
    bool asked = false;
    TaskTick tick;
    tick.category = LogCategory::TaskSched;
    tick.operation = QStringLiteral("scheduledTask");
    tick.narrate = [&asked](const TimedTask& task, const TimedTasks::Turn& due) {
        if (due.kind == TimedTasks::Turn::Missed) {
            log(QStringLiteral("missed (overdue %1 min): ").arg(due.lateSeconds / 60) + task.description);
            return;
        }
        log(QStringLiteral("exec: ") + task.description + QStringLiteral(" action=") + QString::number(task.action)
            + QStringLiteral(" prog=") + task.programPath);
        asked = asked || task.action == TimedTasks::Shutdown || task.action == TimedTasks::Restart;
    };
    for (int i = 0; i < tasks.size(); ++i) {
        const QJsonObject element = tasks.at(i).toObject();
        TimedTask task = TimedTask::fromJson(element);
        if (!runner->takeTurn(task, now, tick))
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
    if (!changed || !TimedTasks::writeArray(path, current) || !runner->keepsOutcomes())
        return;
    QList<TimedTask> written;
    for (const QJsonValue& value : qAsConst(current))
        written.append(TimedTask::fromJson(value.toObject()));
    runner->saved(written);
}

} // namespace

void scheduledTaskTick()
{
    if (TaskStore::taskTickBusy)
        return;
    const TaskStore::TickHold hold;
    runTick();
}
