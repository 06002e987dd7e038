#pragma once

#include <QDate>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// The process-wide diagnostic log: one daily file, one line per event, opened and closed for every
// line so the log survives a crash or a hang up to its last line.
enum LogLevel { LogDebug = 0, LogInfo = 1, LogWarning = 2, LogError = 3 };

class Logger
{
public:
    static Logger& instance();

    void log(int level, const QString& category, const QString& message);
    void setDirectory(const QString& dir);
    QString directory() const;
    // The file the line for this date goes to.
    QString fileForDate(const QDate& date) const;

    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    static QString levelLetter(int level);
    static QString categoryForSourceFile(const char* file);

private:
    Logger();

    bool m_enabled = true;
    int m_minimumLevel = 0;
    QString m_directory;
    mutable QMutex m_lock;
};

void logDebug(const QString& category, const QString& message);
void logInfo(const QString& category, const QString& message);
void logWarning(const QString& category, const QString& message);
void logError(const QString& category, const QString& message);
