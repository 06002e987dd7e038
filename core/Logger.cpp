#include "core/Logger.h"

#include "core/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<bool> g_handlerBusy{false};

// The program's folder, or the per-user data folder when an installed build cannot write there.
QString defaultDirectory()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.isEmpty() && QFileInfo(appDir).isWritable())
        return appDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

Logger::Logger()
    : m_directory(defaultDirectory())
{
}

Logger& Logger::instance()
{
    static Logger* logger = [] {
        auto* created = new Logger;
        qInstallMessageHandler(&Logger::messageHandler);
        return created;
    }();
    return *logger;
}

void Logger::setDirectory(const QString& dir)
{
    QMutexLocker locker(&m_lock);
    m_directory = dir;
    QDir().mkpath(dir);
}

QString Logger::directory() const
{
    QMutexLocker locker(&m_lock);
    return m_directory;
}

QString Logger::fileForDate(const QDate& date) const
{
    return m_directory + QStringLiteral("/mb_") + date.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".log");
}

QString Logger::levelLetter(int level)
{
    switch (level) {
    case LogDebug: return QStringLiteral("D");
    case LogInfo: return QStringLiteral("I");
    case LogWarning: return QStringLiteral("W");
    case LogError: return QStringLiteral("E");
    default: return QStringLiteral("?");
    }
}

void Logger::log(int level, const QString& category, const QString& message)
{
    if (!m_enabled || level < m_minimumLevel)
        return;
    QMutexLocker locker(&m_lock);
    const QDateTime now = Core::Clock::now();
    QDir().mkpath(m_directory);
    QFile file(fileForDate(now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Windows line ends, as readers of these logs expect; the text itself is UTF-8.
    const QString line = now.time().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" [")
                         + levelLetter(level) + QStringLiteral("][") + category + QStringLiteral("] ")
                         + message + QStringLiteral("\r\n");
    file.write(line.toUtf8());
    file.flush();
    file.close();
}

QString Logger::categoryForSourceFile(const char* file)
{
    if (!file || !*file)
        return QStringLiteral("Qt");
    const QString path = QString::fromUtf8(file);
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return QStringLiteral("Qt/") + path.mid(cut + 1);
}

void Logger::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    bool expected = false;
    if (!g_handlerBusy.compare_exchange_strong(expected, true))
        return;
    int level = LogDebug;
    switch (type) {
    case QtDebugMsg: level = LogDebug; break;
    case QtInfoMsg: level = LogInfo; break;
    case QtWarningMsg: level = LogWarning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = LogError; break;
    }
    instance().log(level, categoryForSourceFile(context.file), text);
    g_handlerBusy = false;
    if (type == QtFatalMsg)
        std::abort();
}

void logDebug(const QString& category, const QString& message)
{
    Logger::instance().log(LogDebug, category, message);
}

void logInfo(const QString& category, const QString& message)
{
    Logger::instance().log(LogInfo, category, message);
}

void logWarning(const QString& category, const QString& message)
{
    Logger::instance().log(LogWarning, category, message);
}

void logError(const QString& category, const QString& message)
{
    Logger::instance().log(LogError, category, message);
}
