#include "tools/TimedTask.h"

#include "core/FileIo.h"
#include "core/Logger.h"
#include "platform/SystemActions.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>

namespace {
int intOr(const QJsonObject& object, const char* key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

bool boolOr(const QJsonObject& object, const char* key, bool fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : fallback;
}
} // namespace

TimedTask TimedTask::fromJson(const QJsonObject& object)
{
    TimedTask task;
    task.id = object.value(QLatin1String("id")).toString();
    task.description = object.value(QLatin1String("description")).toString();
    task.triggerTime = QDateTime::fromString(object.value(QLatin1String("triggerTime")).toString(), Qt::ISODate);
    task.action = intOr(object, "action", 0);
    task.programPath = object.value(QLatin1String("programPath")).toString();
    task.completed = boolOr(object, "completed", false);
    task.enabled = boolOr(object, "enabled", true);
    task.missed = boolOr(object, "missed", false);
    task.repeatCount = intOr(object, "repeatCount", 0);
    task.repeatUnit = intOr(object, "repeatUnit", 0);
    // An unknown unit repeats by days, as the background tick reads it; left as it is, a repeating task
    // would stay due and fire at every tick of its grace period.
    if (task.repeatUnit < 0 || task.repeatUnit > 2)
        task.repeatUnit = 0;
    if (boolOr(object, "repeatDaily", false) && task.repeatCount < 1) {
        task.repeatCount = 1;
        task.repeatUnit = 0;
    }
    return task;
}

QJsonObject TimedTask::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("description"), description);
    object.insert(QStringLiteral("triggerTime"), TimedTasks::isoTime(triggerTime));
    object.insert(QStringLiteral("action"), action);
    object.insert(QStringLiteral("programPath"), programPath);
    object.insert(QStringLiteral("completed"), completed);
    object.insert(QStringLiteral("enabled"), enabled);
    object.insert(QStringLiteral("missed"), missed);
    object.insert(QStringLiteral("repeatCount"), repeatCount);
    object.insert(QStringLiteral("repeatUnit"), repeatUnit);
    return object;
}

namespace TimedTasks {

QString isoTime(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

ArrayRead readArray(const QString& path)
{
    ArrayRead result;
    const Core::FileIo::JsonResult json
        = Core::FileIo::readJson(path, Core::FileIo::kDefaultMaxBytes, Core::FileIo::OnParseError::Keep,
                                 Core::FileIo::JsonShape::Array);
    result.array = json.doc.array();
    result.read = json.doc.isArray();
    result.invalid = json.invalid;
    return result;
}

LoadResult load(const QString& path)
{
    LoadResult result;
    const ArrayRead read = readArray(path);
    if (read.invalid && QFileInfo(path).size() == 0) {
        logInfo(LogCategory::Timer, QStringLiteral("tasks.json is empty: no tasks"));
        result.read = true;
        return result;
    }
    if (read.invalid) {
        if (!Core::FileIo::setAside(path).isEmpty())
            logWarning(LogCategory::Timer, QStringLiteral("tasks.json unreadable, set aside: ") + path);
        return result;
    }
    result.read = read.read;
    for (const QJsonValue& value : read.array)
        result.tasks.append(TimedTask::fromJson(value.toObject()));
    return result;
}

bool save(const QString& path, const QList<TimedTask>& tasks)
{
    QJsonArray array;
    for (const TimedTask& task : tasks)
        array.append(task.toJson());
    QString error;
    if (Core::FileIo::writeJson(path, QJsonDocument(array), &error))
        return true;
    logWarning(LogCategory::Timer, QStringLiteral("tasks.json not saved: ") + error);
    return false;
}

bool startProgramLine(const QString& operation, const QString& line)
{
    if (QFileInfo(line).isFile())
        return Platform::SystemActions::startDetached(operation, line, {});
    QStringList arguments = QProcess::splitCommand(line);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return Platform::SystemActions::startDetached(operation, program, arguments);
}

} // namespace TimedTasks
