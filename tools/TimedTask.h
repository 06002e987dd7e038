#pragma once

#include "core/FileIo.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One timed event of tasks.json. Both task ticks read and write this one format.
struct TimedTask
{
    QString id;
    QString description;
    QDateTime triggerTime;   // local time; invalid when missing or malformed
    int action = 0;          // 0 reminder, 1 shutdown, 2 restart, 3 run program
    QString programPath;
    bool completed = false;
    bool enabled = true;
    bool missed = false;
    int repeatCount = 0;     // below 1: one-time
    int repeatUnit = 0;      // 0 days, 1 weeks, 2 months

    bool repeats() const { return repeatCount >= 1; }
    bool pending() const { return enabled && !completed; }
    // Pending, with a time to fire at.
    bool scheduled() const { return pending() && triggerTime.isValid(); }

    static TimedTask fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
};

namespace TimedTasks {

enum Action { Reminder = 0, Shutdown = 1, Restart = 2, RunProgram = 3 };

// The most of tasks.json that is read; every writer of it holds to the same.
constexpr qint64 kMaxFileBytes = Core::FileIo::kDefaultMaxBytes;

// Written to the second, without a zone (for example 2026-03-01T08:30:00).
QString isoTime(const QDateTime& time);

struct ArrayRead
{
    QJsonArray array;
    bool read = false;      // the file was there and held an array
    bool invalid = false;   // the file is there but holds no array it can read
};
// The file's array as it holds it. A file past the read cap is set aside as a numbered ".bad", which
// warns once, and the whole tasks that end within the cap are written in its place, so they still fire.
ArrayRead readArray(const QString& path);

struct LoadResult
{
    QList<TimedTask> tasks;
    bool read = false;   // the file was there and held an array
};
// A file that is there but holds no array is set aside as ".bad" (with a warning) so the next save
// cannot wipe what it held. An empty file holds nothing to keep: it reads as no tasks.
LoadResult load(const QString& path);
// Writes the tasks' array, the one way the window and both ticks write the file. A failing save is
// retried by the next tick, so it is said in the log once, until a save to that file succeeds.
bool writeArray(const QString& path, const QJsonArray& array);
bool save(const QString& path, const QList<TimedTask>& tasks);

// Starts a program line of a timed event, never through a shell: the whole text when it names an
// existing file (a path with blanks in it), else a command line split at blanks, double quotes
// grouping. Both task ticks start programs this one way.
bool startProgramLine(const QString& operation, const QString& line);

} // namespace TimedTasks
