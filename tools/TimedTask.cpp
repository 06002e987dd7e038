#include "tools/TimedTask.h"

#include "core/FileIo.h"
#include "core/Logger.h"
#include "platform/SystemActions.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QSet>

#include <limits>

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

namespace {
// The whole elements at the start of a JSON array cut short, closed again as an array; empty when
// not one element ends before the cut. Whether that text parses is the caller's to check.
QByteArray wholeElements(const QByteArray& head)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    int end = -1;
    for (int i = 0; i < head.size(); ++i) {
        const char c = head.at(i);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) {
                end = i;
                break;
            }
        } else if (c == ',' && depth == 1) {
            end = i;
        }
    }
    if (end < 0)
        return {};
    return head.left(end) + ']';
}

// A file past the read cap cannot be read whole, so only its beginning is: the tasks that end within
// the cap are written in its place, once it is set aside.
ArrayRead keepTasksWithinCap(const QString& path)
{
    ArrayRead result;
    const Core::FileIo::ReadResult head =
        Core::FileIo::readHead(path, kMaxFileBytes, std::numeric_limits<qint64>::max());
    const QByteArray kept = head.ok() ? wholeElements(head.data) : QByteArray();
    const QJsonDocument doc = QJsonDocument::fromJson(kept);
    Core::FileIo::setAside(path);
    if (QFileInfo::exists(path)) {
        result.invalid = true;
        return result;
    }
    if (doc.isArray()) {
        result.array = doc.array();
        result.read = true;
        QString error;
        if (!Core::FileIo::writeFileAtomic(path, kept, kMaxFileBytes, &error))
            logWarning(LogCategory::Timer, QStringLiteral("tasks.json not saved: ") + error);
    }
    logInfo(LogCategory::Timer, QStringLiteral("tasks.json past the read cap, tasks kept: %1").arg(result.array.size()));
    return result;
}
} // namespace

ArrayRead readArray(const QString& path)
{
    ArrayRead result;
    const Core::FileIo::JsonResult json
        = Core::FileIo::readJson(path, kMaxFileBytes, Core::FileIo::OnParseError::Keep,
                                 Core::FileIo::JsonShape::Array);
    if (json.invalid && QFileInfo(path).size() > kMaxFileBytes)
        return keepTasksWithinCap(path);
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

bool writeArray(const QString& path, const QJsonArray& array)
{
    static QSet<QString> failing;
    QString error;
    if (Core::FileIo::writeJson(path, QJsonDocument(array), kMaxFileBytes, &error)) {
        failing.remove(path);
        return true;
    }
    if (!failing.contains(path)) {
        failing.insert(path);
        logWarning(LogCategory::Timer, QStringLiteral("tasks.json not saved: ") + error);
    }
    return false;
}

bool save(const QString& path, const QList<TimedTask>& tasks)
{
    QJsonArray array;
    for (const TimedTask& task : tasks)
        array.append(task.toJson());
    return writeArray(path, array);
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
