#pragma once

#include "core/LogCategories.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <limits>

namespace Core {
template <typename T>
class Singleton;
}

// The process-wide diagnostic log: one daily file, one line per event, written unbuffered so the log
// survives a crash or a hang up to its last line. It stays small and readable: a message longer than
// MaxMessageChars keeps its start and its end with the length cut between them; a warning or error
// that repeats word for word is written once, then as one count a minute while it repeats, and the
// counts still pending go out at the end of the run and before a crash or hang report; past
// DailyCapBytes a day's file takes only warnings and errors, past twice that nothing more.
enum LogLevel { LogDebug = 0, LogInfo = 1, LogWarning = 2, LogError = 3 };

class Logger
{
public:
    static constexpr qint64 DailyCapBytes = 20 * 1024 * 1024;
    static constexpr qint64 RepeatMs = 60'000;
    static constexpr int RepeatsTracked = 64;
    static constexpr int MaxMessageChars = 2000;

    static Logger& instance();

    void log(int level, const QString& category, const QString& message);
    // Writes the counts of the warnings still repeating, and forgets them: at the end of the run, and
    // from another thread before a hang report. Waits at most `waitMs` for the log (a thread that hangs
    // may hold it); false when it could not have it.
    bool writePendingRepeats(int waitMs = -1);
    // The same from a crash signal handler: async-signal-safe, no lock and no allocation. It appends
    // what the log made ready for this while it ran (the counts and the open file's name) and leaves
    // the log's state as it is.
    static void writePendingRepeatsFromSignal();
    void setDirectory(const QString& dir);
    QString directory() const;
    // The file the line for this date goes to.
    QString fileForDate(const QDate& date) const;

    // Sees every line the log takes, whether or not its file can be written; tests catch lines with it.
    // Returns the observer it replaces, for the caller to put back.
    using Observer = std::function<void(int level, const QString& category, const QString& message)>;
    Observer setObserver(Observer observer);

    // Where the log goes by default for a program in `programDir`: that folder itself, unless it is not
    // writable or holds an installed program (the install leaves InstalledMarker there, since Linux keeps
    // logs out of program folders); then the per-user data folder.
    static constexpr char InstalledMarker[] = ".installed";
    static QString defaultDirectoryFor(const QString& programDir);

    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    static QString levelLetter(int level);
    static QString categoryForSourceFile(const char* file);

private:
    friend class Core::Singleton<Logger>;
    Logger();

    static QString fileIn(const QString& dir, const QDate& date);
    // Under the lock: the local date and the "HH:mm:ss.zzz" text of an instant. The offset from UTC is
    // worked out once a minute (zones change it only on whole minutes), since that costs file reads.
    QDate localStamp(qint64 utcMs, QString* timeText);
    // Under the lock: the day's file open for appending.
    bool openFileFor(const QDate& date);
    // Under the lock: a warning or error goes out unless it repeats one written within the minute.
    void writeUnlessRepeat(const QString& time, int level, const QString& category, const QString& message);
    // Under the lock: one line into the open file, within the day's cap.
    void writeLine(const QString& time, int level, const QString& category, const QString& message);
    struct Repeat;
    void forgetRepeat(QHash<QString, Repeat>::iterator it);
    void writeRepeats(const QString& time, Repeat& repeat, qint64 now);
    // Under the lock: the counts of warnings that stopped repeating (of all, when `all`) go out, and
    // those warnings are forgotten.
    void flushRepeats(const QString& time, qint64 now, bool all);

    bool m_enabled = true;
    int m_minimumLevel = 0;
    QString m_directory;
    Observer m_observer;
    // The day's file stays open between lines; it is opened again for a new day, another folder, or
    // when it was removed or replaced under the program.
    QFile m_file;
    qint64 m_fileBytes = 0;
    struct Repeat
    {
        int level = 0;
        QString category;
        QString message;
        qint64 writtenMs = 0;   // monotonic: its last line
        qint64 seenMs = 0;      // monotonic: its last occurrence
        int unwritten = 0;      // occurrences since its last line
        int slot = -1;          // its copy for the crash handler, -1 when it has none
    };
    QHash<QString, Repeat> m_repeats;
    qint64 m_repeatsSweptMs = 0;
    qint64 m_offsetMinute = std::numeric_limits<qint64>::min();
    int m_offsetSeconds = 0;
    mutable QMutex m_lock;
};

void logDebug(const QString& category, const QString& message);
void logInfo(const QString& category, const QString& message);
void logWarning(const QString& category, const QString& message);
void logError(const QString& category, const QString& message);

// One line worded the way the toolkit's debug stream words it (items spaced, texts quoted unless
// noquote()), logged when the statement ends: for lines whose wording was set by that stream.
class LogStream
{
public:
    LogStream(int level, const QString& category);
    ~LogStream();
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    LogStream& noquote()
    {
        m_stream.noquote();
        return *this;
    }
    template <typename T>
    LogStream& operator<<(const T& item)
    {
        m_stream << item;
        return *this;
    }

private:
    int m_level;
    QString m_category;
    QString m_text;
    QDebug m_stream;
};
