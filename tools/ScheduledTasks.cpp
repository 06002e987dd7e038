#include "tools/ScheduledTasks.h"

#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/FuncWindow.h"
#include "tools/ReminderManager.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr qint64 kGraceS = 600;
constexpr int kMaxSteps = 10000;

void log(const QString& line)
{
    logInfo(LogCategory::TaskSched, line);
}

QJsonArray readTasks(const QString& path, bool* ok)
{
    // The tick only reads what the tools window keeps; setting a damaged file aside is the window's.
    const Core::FileIo::JsonResult read = Core::FileIo::readJson(
        path, Core::FileIo::kDefaultMaxBytes, Core::FileIo::OnParseError::Keep, Core::FileIo::JsonShape::Array);
    *ok = read.doc.isArray();
    return read.doc.array();
}


bool perform(const QJsonObject& task, const QString& description)
{
    switch (task.value(QStringLiteral("action")).toInt()) {
    case 0:
        if (Core::ReminderManager::instance()->fireUserEvent(description,
                                                             QString::fromUtf8(Texts::ReminderEventTitle)))
            return true;
        log(QStringLiteral("reminder dropped by the reminder gates: ") + description);
        return false;
    case 1:
    case 2: {
        const bool shutdown = task.value(QStringLiteral("action")).toInt() == 1;
        if (!FuncWindow::confirmTaskPower(nullptr, shutdown, description)) {
            log(QStringLiteral("power action cancelled by user: ") + description);
            return false;
        }
        if (shutdown)
            MCP::SystemApi::instance()->shutdown();
        else
            MCP::SystemApi::instance()->restart();
        return true;
    }
    case 3: {
        const QString path = task.value(QStringLiteral("programPath")).toString();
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

QDateTime nextOccurrence(QDateTime trigger, const QDateTime& now, int interval, int unit)
{
    for (int step = 0; step < kMaxSteps && !(now < trigger); ++step) {
        if (unit == 1)
            trigger = trigger.addDays(7LL * interval);
        else if (unit == 2)
            trigger = trigger.addMonths(interval);
        else
            trigger = trigger.addDays(interval);
    }
    return trigger;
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
    const QString path = FuncWindow::tasksFilePath();
    bool ok = false;
    const QJsonArray tasks = readTasks(path, &ok);
    if (!ok)
        return;
    const QDateTime now = Core::Clock::now();
    QList<Change> changes;
    bool asked = false;
    for (int i = 0; i < tasks.size(); ++i) {
        QJsonObject task = tasks.at(i).toObject();
        if (task.value(QStringLiteral("completed")).toBool(false) || !task.value(QStringLiteral("enabled")).toBool(true))
            continue;
        const QString triggerText = task.value(QStringLiteral("triggerTime")).toString();
        const QDateTime trigger = QDateTime::fromString(triggerText, Qt::ISODate);
        if (!trigger.isValid() || now < trigger)
            continue;
        int interval = task.value(QStringLiteral("repeatCount")).toInt(0);
        int unit = task.value(QStringLiteral("repeatUnit")).toInt(0);
        if (interval < 1 && task.value(QStringLiteral("repeatDaily")).toBool(false)) {
            interval = 1;
            unit = 0;
        }
        const QString description = task.value(QStringLiteral("description")).toString();
        const qint64 lateness = trigger.secsTo(now);
        bool performed = false;
        if (lateness > kGraceS) {
            log(QStringLiteral("missed (overdue %1 min): ").arg(lateness / 60) + description);
        } else {
            const int action = task.value(QStringLiteral("action")).toInt();
            log(QStringLiteral("exec: ") + description + QStringLiteral(" action=") + QString::number(action)
                + QStringLiteral(" prog=") + task.value(QStringLiteral("programPath")).toString());
            asked = asked || action == 1 || action == 2;
            performed = perform(task, description);
        }
        if (interval < 1) {
            task.insert(QStringLiteral("completed"), true);
            task.insert(QStringLiteral("missed"), !performed);
        } else {
            task.insert(QStringLiteral("triggerTime"),
                        nextOccurrence(trigger, now, interval, unit).toString(Qt::ISODate));
        }
        changes.append({i, triggerText, description, task});
    }
    if (changes.isEmpty())
        return;
    // A confirmation box lets the user edit tasks meanwhile: write only onto what the file holds now,
    // and only where the element is still the one this run handled.
    QJsonArray current = tasks;
    if (asked) {
        current = readTasks(path, &ok);
        if (!ok)
            return;
    }
    bool changed = false;
    for (const Change& change : qAsConst(changes)) {
        if (change.index < current.size() && sameTask(current.at(change.index), change)) {
            current.replace(change.index, change.task);
            changed = true;
        }
    }
    QString error;
    if (changed && !Core::FileIo::writeJson(path, QJsonDocument(current), &error))
        logWarning(LogCategory::TaskSched, QStringLiteral("tasks.json not written: ") + error);
}

} // namespace

void scheduledTaskTick()
{
    if (FuncWindow::taskTickBusy)
        return;
    FuncWindow::taskTickBusy = true;
    runTick();
    FuncWindow::taskTickBusy = false;
}
