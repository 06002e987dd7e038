#include "core/Logger.h"

#include "core/Clock.h"
#include "core/Singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Per thread: a line the log itself causes on this thread is dropped, while other threads still log.
thread_local bool t_inHandler = false;

// The program's folder, or the per-user data folder when an installed build cannot write there.
// A line break or other control character from an outside value would start a forged line; such
// characters are written as escapes instead (backslashes stay, so Windows paths read as they are).
void appendEscaped(QString& out, QChar c)
{
    const ushort u = c.unicode();
    if (u == '\r')
        out += QLatin1String("\\r");
    else if (u == '\n')
        out += QLatin1String("\\n");
    else if (u == '\t')
        out += QLatin1String("\\t");
    else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
        out += QStringLiteral("\\x{%1}").arg(u, 2, 16, QLatin1Char('0'));
    else
        out += c;
}

QString escapedControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        appendEscaped(out, c);
    return out;
}

// The message as its line holds it: escaped, and when longer than the bound (a pasted command, a
// chat answer, a server's page) its start and its end with the number of characters cut between them.
// Only the kept ends are escaped, so a huge message costs no copy of its own size. A character of two
// halves stays whole.
QString loggedText(const QString& message)
{
    constexpr int Max = Logger::MaxMessageChars;
    if (message.size() <= Max) {
        const QString escaped = escapedControls(message);
        if (escaped.size() <= Max)
            return escaped;
    }
    constexpr int HeadChars = Max * 3 / 4;
    constexpr int TailChars = Max - HeadChars;
    QString head;
    int from = 0;
    while (from < message.size() && head.size() < HeadChars) {
        appendEscaped(head, message.at(from++));
        if (message.at(from - 1).isHighSurrogate() && from < message.size())
            head += message.at(from++);
    }
    QString tail;
    QString piece;
    int to = message.size();
    while (to > from && tail.size() < TailChars) {
        int start = to - 1;
        if (message.at(start).isLowSurrogate() && start > from)
            --start;
        piece.clear();
        for (int i = start; i < to; ++i)
            appendEscaped(piece, message.at(i));
        tail.prepend(piece);
        to = start;
    }
    if (to == from)
        return head + tail;
    return head + QStringLiteral(" …[%1 characters cut]… ").arg(to - from) + tail;
}

// What the crash handler appends, kept ready while the log runs since the handler may neither lock
// nor allocate: each tracked warning's line without its time, with its pending count, and the name of
// the open file. A sequence number, odd while its entry changes, lets the handler pass over an entry
// caught half-written (a crash can come from inside the log itself). Changed only under the log's lock.
constexpr int SafeTextBytes = 3 * Logger::MaxMessageChars + 1024;
struct SafeRepeat
{
    std::atomic<unsigned> sequence{0};
    std::atomic<int> unwritten{0};
    std::atomic<int> length{0};
    bool used = false;
    char text[SafeTextBytes];
};
SafeRepeat g_safeRepeats[Logger::RepeatsTracked];

struct SafeFile
{
    std::atomic<unsigned> sequence{0};
    std::atomic<int> length{0};
    char path[4096];
};
SafeFile g_safeFile;
std::atomic<int> g_safeOffsetSeconds{0};
std::atomic<bool> g_safeFileFull{false};

template <typename Entry>
void beginChange(Entry& entry)
{
    entry.sequence.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}

template <typename Entry>
void endChange(Entry& entry)
{
    entry.sequence.fetch_add(1, std::memory_order_release);
}

void publishFile(const QByteArray& path)
{
    beginChange(g_safeFile);
    const bool fits = path.size() < int(sizeof(g_safeFile.path));
    if (fits)
        std::memcpy(g_safeFile.path, path.constData(), std::size_t(path.size()));
    g_safeFile.length.store(fits ? path.size() : 0, std::memory_order_relaxed);
    endChange(g_safeFile);
}

// A slot for a new tracked warning's line, -1 when none is free or the line does not fit.
int armSlot(const QByteArray& body)
{
    if (body.size() > SafeTextBytes)
        return -1;
    for (int i = 0; i < Logger::RepeatsTracked; ++i) {
        SafeRepeat& slot = g_safeRepeats[i];
        if (slot.used)
            continue;
        beginChange(slot);
        slot.used = true;
        slot.unwritten.store(0, std::memory_order_relaxed);
        std::memcpy(slot.text, body.constData(), std::size_t(body.size()));
        slot.length.store(body.size(), std::memory_order_relaxed);
        endChange(slot);
        return i;
    }
    return -1;
}

void setSlotCount(int slot, int unwritten)
{
    if (slot >= 0)
        g_safeRepeats[slot].unwritten.store(unwritten, std::memory_order_relaxed);
}

void releaseSlot(int slot)
{
    if (slot < 0)
        return;
    SafeRepeat& entry = g_safeRepeats[slot];
    beginChange(entry);
    entry.unwritten.store(0, std::memory_order_relaxed);
    entry.length.store(0, std::memory_order_relaxed);
    entry.used = false;
    endChange(entry);
}

// Copies an entry's bytes (at most `capacity`) out while no change runs: their length, or 0 when the
// entry is empty or changed meanwhile.
template <typename Entry>
int copyStable(const Entry& entry, const char* from, int capacity, char* to)
{
    const unsigned before = entry.sequence.load(std::memory_order_acquire);
    const int length = entry.length.load(std::memory_order_relaxed);
    if ((before & 1u) != 0 || length <= 0 || length > capacity)
        return 0;
    std::memcpy(to, from, std::size_t(length));
    std::atomic_thread_fence(std::memory_order_acquire);
    return entry.sequence.load(std::memory_order_relaxed) == before ? length : 0;
}

QString lineBody(int level, const QString& category, const QString& text)
{
    return QStringLiteral("[") + Logger::levelLetter(level) + QStringLiteral("][") + category + QStringLiteral("] ")
           + text;
}

} // namespace

QString Logger::defaultDirectoryFor(const QString& programDir)
{
    if (!programDir.isEmpty() && QFileInfo(programDir).isWritable()
        && !QFileInfo::exists(programDir + QLatin1Char('/') + QLatin1String(InstalledMarker)))
        return programDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

Logger::Logger()
    : m_directory(defaultDirectoryFor(QCoreApplication::applicationDirPath()))
{
    qInstallMessageHandler(&Logger::messageHandler);
}

Logger& Logger::instance()
{
    return *Core::Singleton<Logger>::lasting();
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

QString Logger::fileIn(const QString& dir, const QDate& date)
{
    return dir + QStringLiteral("/mb_") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QString Logger::fileForDate(const QDate& date) const
{
    return fileIn(directory(), date);
}

Logger::Observer Logger::setObserver(Observer observer)
{
    QMutexLocker locker(&m_lock);
    std::swap(m_observer, observer);
    return observer;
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
    // Made once, outside the lock: the text the file takes and repeats are compared by.
    const QString lineCategory = escapedControls(category);
    const QString text = loggedText(message);
    Observer observer;
    {
        QMutexLocker locker(&m_lock);
        observer = m_observer;
        QString time;
        const QDate date = localStamp(Core::Clock::instance().wallMsSinceEpoch(), &time);
        if (openFileFor(date))
            writeUnlessRepeat(time, level, lineCategory, text);
    }
    // Outside the lock, so an observer may log in turn.
    if (observer)
        observer(level, category, message);
}

namespace {
bool minutePassed(qint64 since, qint64 now)
{
    // A clock set back (a test's) counts as time passed.
    return now - since >= Logger::RepeatMs || now < since;
}
} // namespace

void Logger::writeUnlessRepeat(const QString& time, int level, const QString& category, const QString& message)
{
    const qint64 now = Core::Clock::elapsedMs();
    if (minutePassed(m_repeatsSweptMs, now)) {
        flushRepeats(time, now, false);
        m_repeatsSweptMs = now;
    }
    if (level < LogWarning) {
        writeLine(time, level, category, message);
        return;
    }
    const QString key = levelLetter(level) + category + QLatin1Char('\0') + message;
    const auto it = m_repeats.find(key);
    if (it != m_repeats.end()) {
        ++it->unwritten;
        it->seenMs = now;
        if (minutePassed(it->writtenMs, now))
            writeRepeats(time, *it, now);
        else
            setSlotCount(it->slot, it->unwritten);
        return;
    }
    if (m_repeats.size() >= RepeatsTracked) {
        auto idlest = m_repeats.begin();
        for (auto r = m_repeats.begin(); r != m_repeats.end(); ++r) {
            if (r->seenMs < idlest->seenMs)
                idlest = r;
        }
        if (idlest->unwritten > 0)
            writeRepeats(time, *idlest, now);
        forgetRepeat(idlest);
    }
    m_repeats.insert(key, Repeat{level, category, message, now, now, 0,
                                 armSlot(lineBody(level, category, message).toUtf8())});
    writeLine(time, level, category, message);
}

void Logger::forgetRepeat(QHash<QString, Repeat>::iterator it)
{
    releaseSlot(it->slot);
    m_repeats.erase(it);
}

void Logger::writeRepeats(const QString& time, Repeat& repeat, qint64 now)
{
    writeLine(time, repeat.level, repeat.category,
              repeat.message + QStringLiteral(" … repeated %1 times").arg(repeat.unwritten));
    repeat.unwritten = 0;
    repeat.writtenMs = now;
    setSlotCount(repeat.slot, 0);
}

void Logger::flushRepeats(const QString& time, qint64 now, bool all)
{
    for (auto it = m_repeats.begin(); it != m_repeats.end();) {
        if (!all && !minutePassed(it->seenMs, now)) {
            ++it;
            continue;
        }
        if (it->unwritten > 0 && m_file.isOpen())
            writeRepeats(time, *it, now);
        releaseSlot(it->slot);
        it = m_repeats.erase(it);
    }
}

bool Logger::writePendingRepeats(int waitMs)
{
    if (!m_lock.tryLock(waitMs))
        return false;
    if (!m_repeats.isEmpty()) {
        QString time;
        const QDate date = localStamp(Core::Clock::instance().wallMsSinceEpoch(), &time);
        if (openFileFor(date))
            flushRepeats(time, Core::Clock::elapsedMs(), true);
    }
    m_lock.unlock();
    return true;
}

void Logger::writePendingRepeatsFromSignal()
{
    if (g_safeFileFull.load())
        return;
    char path[sizeof(g_safeFile.path) + 1];
    const int pathLength = copyStable(g_safeFile, g_safeFile.path, int(sizeof(g_safeFile.path)), path);
    if (pathLength == 0)
        return;
    path[pathLength] = 0;

    // The time as the log's lines give it, in the zone offset the log last worked out.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    constexpr long long MsPerDay = 86'400'000;
    long long ms = (long long)now.tv_sec * 1000 + now.tv_nsec / 1'000'000 + g_safeOffsetSeconds.load() * 1000LL;
    ms = ((ms % MsPerDay) + MsPerDay) % MsPerDay;
    const char stamp[] = {char('0' + ms / 36'000'000), char('0' + ms / 3'600'000 % 10), ':',
                          char('0' + ms / 600'000 % 6), char('0' + ms / 60'000 % 10), ':',
                          char('0' + ms / 10'000 % 6), char('0' + ms / 1000 % 10), '.',
                          char('0' + ms / 100 % 10), char('0' + ms / 10 % 10), char('0' + ms % 10), ' '};
    static constexpr char Repeated[] = " \xE2\x80\xA6 repeated ";
    static constexpr char Times[] = " times\r\n";

    int fd = -1;
    char line[sizeof(stamp) + SafeTextBytes + sizeof(Repeated) + 16 + sizeof(Times)];
    for (const SafeRepeat& entry : g_safeRepeats) {
        const int unwritten = entry.unwritten.load(std::memory_order_relaxed);
        if (unwritten <= 0)
            continue;
        std::memcpy(line, stamp, sizeof(stamp));
        std::size_t size = sizeof(stamp);
        const int length = copyStable(entry, entry.text, SafeTextBytes, line + size);
        if (length == 0)
            continue;
        size += std::size_t(length);
        std::memcpy(line + size, Repeated, sizeof(Repeated) - 1);
        size += sizeof(Repeated) - 1;
        char digits[16];
        int count = 0;
        for (unsigned value = unsigned(unwritten); value != 0 || count == 0; value /= 10)
            digits[count++] = char('0' + value % 10);
        while (count > 0)
            line[size++] = digits[--count];
        std::memcpy(line + size, Times, sizeof(Times) - 1);
        size += sizeof(Times) - 1;
        if (fd < 0)
            fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            return;
        if (::write(fd, line, size) < 0)
            break;
    }
    if (fd >= 0)
        ::close(fd);
}

void Logger::writeLine(const QString& time, int level, const QString& category, const QString& message)
{
    const auto write = [this, &time](int lineLevel, const QString& lineCategory, const QString& text) {
        // Windows line ends, as readers of these logs expect; the text itself is UTF-8. The file is
        // unbuffered: each line reaches it in one write, so a crash loses none.
        const QByteArray line =
            (time + QLatin1Char(' ') + lineBody(lineLevel, lineCategory, text) + QStringLiteral("\r\n")).toUtf8();
        if (m_file.write(line) > 0)
            m_fileBytes += line.size();
        g_safeFileFull.store(m_fileBytes >= 2 * DailyCapBytes, std::memory_order_relaxed);
    };
    const qint64 before = m_fileBytes;
    if (before >= 2 * DailyCapBytes || (before >= DailyCapBytes && level < LogWarning))
        return;
    write(level, category, message);
    const auto passed = [&](qint64 cap) { return before < cap && m_fileBytes >= cap; };
    if (passed(DailyCapBytes))
        write(LogWarning, LogCategory::Main,
              QStringLiteral("today's log passed %1 MiB: only warnings and errors are written until midnight")
                  .arg(DailyCapBytes / (1024 * 1024)));
    if (passed(2 * DailyCapBytes))
        write(LogWarning, LogCategory::Main,
              QStringLiteral("today's log passed %1 MiB: nothing more is written until midnight")
                  .arg(2 * DailyCapBytes / (1024 * 1024)));
}

QDate Logger::localStamp(qint64 utcMs, QString* timeText)
{
    constexpr qint64 MsPerMinute = 60'000;
    constexpr qint64 MsPerDay = 86'400'000;
    constexpr qint64 JulianDayOfEpoch = 2'440'588;
    const auto floorDiv = [](qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const qint64 minute = floorDiv(utcMs, MsPerMinute);
    if (minute != m_offsetMinute) {
        m_offsetMinute = minute;
        m_offsetSeconds = QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc();
        g_safeOffsetSeconds.store(m_offsetSeconds, std::memory_order_relaxed);
    }
    const qint64 local = utcMs + qint64(m_offsetSeconds) * 1000;
    const qint64 day = floorDiv(local, MsPerDay);
    const int ms = int(local - day * MsPerDay);
    *timeText = QString::asprintf("%02d:%02d:%02d.%03d", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
    return QDate::fromJulianDay(JulianDayOfEpoch + day);
}

bool Logger::openFileFor(const QDate& date)
{
    const QString path = fileIn(m_directory, date);
    if (m_file.isOpen() && m_file.fileName() == path) {
        // Still the file at that name: a log removed or rotated away gets a new file.
        struct stat named {};
        struct stat open {};
        if (::stat(QFile::encodeName(path).constData(), &named) == 0 && ::fstat(m_file.handle(), &open) == 0
            && named.st_ino == open.st_ino && named.st_dev == open.st_dev)
            return true;
    }
    // A warning repeated in another file (another day's, another folder's) is written there in full again.
    if (m_file.fileName() != path) {
        QString time;
        localStamp(Core::Clock::instance().wallMsSinceEpoch(), &time);
        flushRepeats(time, Core::Clock::elapsedMs(), true);
    }
    m_file.close();
    QDir().mkpath(m_directory);
    m_file.setFileName(path);
    const bool opened = m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    publishFile(opened ? QFile::encodeName(path) : QByteArray());
    if (!opened)
        return false;
    m_fileBytes = m_file.size();
    g_safeFileFull.store(m_fileBytes >= 2 * DailyCapBytes, std::memory_order_relaxed);
    return true;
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
    if (t_inHandler)
        return;
    t_inHandler = true;
    int level = LogDebug;
    switch (type) {
    case QtDebugMsg: level = LogDebug; break;
    case QtInfoMsg: level = LogInfo; break;
    case QtWarningMsg: level = LogWarning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = LogError; break;
    }
    instance().log(level, categoryForSourceFile(context.file), text);
    t_inHandler = false;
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

LogStream::LogStream(int level, const QString& category)
    : m_level(level)
    , m_category(category)
    , m_stream(&m_text)
{
}

LogStream::~LogStream()
{
    // The stream leaves a space after its last item; the toolkit's own lines drop it.
    if (m_text.endsWith(QLatin1Char(' ')))
        m_text.chop(1);
    Logger::instance().log(m_level, m_category, m_text);
}
