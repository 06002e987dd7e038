#include "app/CrashReporter.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/SettingsKeys.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <atomic>
#include <climits>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dirent.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace CrashReporter {

namespace {

// State shared with the watchdog thread and the signal handlers; nothing here allocates.
// The thread writing the crash report (0 while none): set once, so a report is written at most once.
std::atomic<pid_t> g_crashThread{0};
std::atomic<bool> g_hangReported{false};
std::atomic<std::uint64_t> g_heartbeat{0};
std::atomic<pid_t> g_guiThread{0};
std::atomic<int> g_pollMs{2000};
std::atomic<int> g_suspectPollMs{500};
std::atomic<int> g_suspectPolls{20};

// Filled at install time so the crash handler needs no allocation.
char g_folder[4096];
// The local offset now, then each change to come: from g_changeAt[i] (UTC seconds) on, g_offsetFrom[i].
constexpr int kMaxZoneChanges = 32;
constexpr int kZoneYearsAhead = 10;
std::atomic<long> g_utcOffsetSeconds{0};
std::atomic<long long> g_changeAt[kMaxZoneChanges];
std::atomic<long> g_offsetFrom[kMaxZoneChanges];
std::atomic<int> g_changeCount{0};
alignas(16) char g_altStack[64 * 1024];

// The GUI thread's stack, captured by a signal the watchdog sends to that thread.
constexpr int kMaxFrames = 64;
void* g_guiFrames[kMaxFrames];
std::atomic<int> g_guiFrameCount{0};
std::atomic<bool> g_guiCaptured{false};
int stackSignal()
{
    return SIGRTMIN + 5;
}

pid_t currentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

std::uint64_t tickMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec / 1000000);
}

// A fixed buffer that formats with async-signal-safe code only.
class Line
{
public:
    Line& text(const char* s)
    {
        while (*s && m_len < sizeof(m_buf) - 1)
            m_buf[m_len++] = *s++;
        return *this;
    }
    Line& number(unsigned long long value, int width = 0, char pad = '0', int base = 10, bool upper = false)
    {
        char digits[32];
        int n = 0;
        const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        do {
            digits[n++] = set[value % unsigned(base)];
            value /= unsigned(base);
        } while (value && n < 32);
        for (int i = n; i < width; ++i)
            put(pad);
        while (n)
            put(digits[--n]);
        return *this;
    }
    Line& hex(unsigned long long value, int width, bool upper = false) { return number(value, width, '0', 16, upper); }
    // Pads on the right to `width` characters from `start`.
    Line& padTo(std::size_t start, std::size_t width)
    {
        while (m_len - start < width)
            put(' ');
        return *this;
    }
    Line& end() { return text("\r\n"); }
    std::size_t size() const { return m_len; }
    const char* data() const { return m_buf; }
    void clear() { m_len = 0; }
    void writeTo(int fd)
    {
        std::size_t done = 0;
        while (done < m_len) {
            const ssize_t n = ::write(fd, m_buf + done, m_len - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        clear();
    }

private:
    void put(char c)
    {
        if (m_len < sizeof(m_buf) - 1)
            m_buf[m_len++] = c;
    }
    char m_buf[4400];
    std::size_t m_len = 0;
};

// Civil date from days since 1970-01-01 (proleptic Gregorian), without the time-zone lock of localtime.
void civilFromDays(long long z, int& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

long offsetAt(long long utcSeconds)
{
    long offset = g_utcOffsetSeconds.load();
    const int count = g_changeCount.load();
    for (int i = 0; i < count && g_changeAt[i].load() <= utcSeconds; ++i)
        offset = g_offsetFrom[i].load();
    return offset;
}

void appendStamp(Line& line, const timespec& ts)
{
    const long long local = (long long)ts.tv_sec + offsetAt(ts.tv_sec);
    long long days = local / 86400;
    long long secs = local % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    int y = 0;
    unsigned mo = 0, d = 0;
    civilFromDays(days, y, mo, d);
    line.number((unsigned long long)y, 4).number(mo, 2).number(d, 2).text("_");
    line.number((unsigned long long)(secs / 3600), 2).number((unsigned long long)(secs / 60 % 60), 2)
        .number((unsigned long long)(secs % 60), 2).text("_").number((unsigned long long)(ts.tv_nsec / 1000000), 3);
}

struct ReportPaths
{
    char stamp[32];
    char dump[4200];
    char text[4200];
};

void appendStamp(Line& line)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    appendStamp(line, ts);
}

void buildPaths(ReportPaths& paths, const char* kind)
{
    Line stamp;
    appendStamp(stamp);
    std::memcpy(paths.stamp, stamp.data(), stamp.size());
    paths.stamp[stamp.size()] = 0;
    for (int i = 0; i < 2; ++i) {
        Line path;
        path.text(g_folder).text("/mb_").text(kind).text("_").text(paths.stamp).text(i == 0 ? ".dmp" : ".txt");
        char* target = i == 0 ? paths.dump : paths.text;
        std::memcpy(target, path.data(), path.size());
        target[path.size()] = 0;
    }
}

int createFile(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void copyMaps(int fd)
{
    const char heading[] = "maps:\n";
    if (::write(fd, heading, sizeof(heading) - 1) < 0)
        return;
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(maps, buf, sizeof(buf))) > 0) {
        if (::write(fd, buf, std::size_t(n)) != n)
            break;
    }
    ::close(maps);
}

// The ".dmp" substitute: the frames' addresses (with what the loader knows of them) and the memory map
// that places them in their modules.
void writeDump(const char* path, void* const* frames, int count)
{
    const int fd = createFile(path);
    if (fd < 0)
        return;
    Line line;
    line.text("backtrace:\n").writeTo(fd);
    if (count > 0)
        backtrace_symbols_fd(frames, count, fd);
    copyMaps(fd);
    ::close(fd);
}

// One frame as "#N 0x<pc>  <module>!<symbol>+0x<offset>". Inside a signal handler the name stays as the
// loader has it: demangling allocates.
enum class Names { Demangled, AsLinked };

void writeFrameLine(int fd, int index, void* pc, Names names)
{
    Line line;
    const std::size_t start = line.text("#").size();
    line.number((unsigned long long)index, 0).padTo(start, 2);
    line.text(" 0x").hex((unsigned long long)pc, 16).text("  ");
    Dl_info info{};
    const bool known = dladdr(pc, &info) != 0;
    const char* module = known && info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
    line.text(module ? module + 1 : (known && info.dli_fname ? info.dli_fname : "?")).text("!");
    if (known && info.dli_sname) {
        int status = -1;
        char* demangled =
            names == Names::Demangled ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status) : nullptr;
        char name[256];
        std::strncpy(name, status == 0 && demangled ? demangled : info.dli_sname, sizeof(name) - 1);
        name[sizeof(name) - 1] = 0;
        std::free(demangled);
        line.text(name).text("+0x").hex((unsigned long long)((char*)pc - (char*)info.dli_saddr), 0);
    } else {
        line.text("?+0x0");
    }
    line.end().writeTo(fd);
}

void onCrashSignal(int sig, siginfo_t* info, void*)
{
    const pid_t self = currentThreadId();
    pid_t reporter = 0;
    if (g_crashThread.compare_exchange_strong(reporter, self)) {
        Logger::writePendingRepeatsFromSignal();
        ReportPaths paths;
        buildPaths(paths, "crash");
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        writeDump(paths.dump, frames, count);
        const int fd = createFile(paths.text);
        if (fd >= 0) {
            Line line;
            line.text("mossbell.exe crash report").end().writeTo(fd);
            line.text("time    : ").text(paths.stamp).end().writeTo(fd);
            line.text("pid     : ").number((unsigned long long)getpid()).end().writeTo(fd);
            line.text("code    : 0x").hex((unsigned long long)sig, 8).end().writeTo(fd);
            line.text("address : ").hex((unsigned long long)(info ? info->si_addr : nullptr), 16, true).end().writeTo(fd);
            line.text("minidump: ").text(paths.dump).end().writeTo(fd);
            line.text("hint    : the .dmp lists the crashing thread's frames and the memory map; "
                      "resolve a frame with addr2line -e <module> <address - module start>")
                .end()
                .writeTo(fd);
            line.end().text("backtrace of the crashing thread:").end().writeTo(fd);
            for (int i = 0; i < count; ++i)
                writeFrameLine(fd, i, frames[i], Names::AsLinked);
            ::close(fd);
        }
    } else if (reporter != self) {
        // Another thread is writing the report; the end of the process comes from there.
        for (;;)
            pause();
    }
    // Let the default action end the process (and leave a core file where the system keeps them).
    // A fault inside the report itself lands here at once.
    signal(sig, SIG_DFL);
    raise(sig);
}

void onStackSignal(int)
{
    if (currentThreadId() != g_guiThread.load())
        return;
    g_guiFrameCount.store(backtrace(g_guiFrames, kMaxFrames));
    g_guiCaptured.store(true);
}

bool captureGuiStack(pid_t gui)
{
    g_guiCaptured.store(false);
    if (syscall(SYS_tgkill, getpid(), gui, stackSignal()) != 0)
        return false;
    for (int i = 0; i < 200 && !g_guiCaptured.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return g_guiCaptured.load();
}

void writeThreadList(int fd, pid_t gui)
{
    Line line;
    line.end().text("threads:").end().writeTo(fd);
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        line.text("  tid=0x").hex((unsigned long long)tid, 8).text(tid == gui ? "  <-- GUI (main)" : "").end().writeTo(fd);
    }
    closedir(dir);
}

// How long the hang report waits for the log's counts: the hung thread may be the one holding the log.
constexpr int kLogWaitMs = 500;

void writeHangReport(int seconds)
{
    Logger::instance().writePendingRepeats(kLogWaitMs);
    ReportPaths paths;
    buildPaths(paths, "hang");
    const pid_t gui = g_guiThread.load();
    const bool captured = captureGuiStack(gui);
    const int frames = captured ? g_guiFrameCount.load() : 0;
    writeDump(paths.dump, g_guiFrames, frames);
    const int fd = createFile(paths.text);
    if (fd < 0)
        return;
    Line line;
    line.text("mossbell.exe hang report").end().writeTo(fd);
    line.text("time         : ").text(paths.stamp).end().writeTo(fd);
    line.text("pid          : ").number((unsigned long long)getpid()).end().writeTo(fd);
    line.text("gui thread   : 0x").hex((unsigned long long)gui, 8).end().writeTo(fd);
    line.text("watchdog tid : 0x").hex((unsigned long long)currentThreadId(), 8).end().writeTo(fd);
    line.text("stale (ms)   : ").number(tickMs() - g_heartbeat.load()).text(" / threshold ")
        .number((unsigned long long)seconds).text(" s").end().writeTo(fd);
    line.text("minidump     : ").text(paths.dump).end().writeTo(fd);
    line.text("hint         : the .dmp lists the GUI thread's frames and the memory map; "
              "gdb -p <pid> then 'thread apply all bt' shows every thread")
        .end()
        .writeTo(fd);
    writeThreadList(fd, gui);
    line.end().text("backtrace of GUI thread:").end().writeTo(fd);
    for (int i = 0; i < frames; ++i)
        writeFrameLine(fd, i, g_guiFrames[i], Names::Demangled);
    ::close(fd);
}

void watchdogLoop(int seconds)
{
    const std::uint64_t limit = std::uint64_t(seconds) * 1000u;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(g_pollMs.load()));
        const std::uint64_t seen = g_heartbeat.load();
        if (seen == 0 || tickMs() < seen + limit)
            continue;
        int unchanged = 0;
        while (unchanged < g_suspectPolls.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(g_suspectPollMs.load()));
            if (g_heartbeat.load() != seen)
                break;
            ++unchanged;
        }
        if (unchanged < g_suspectPolls.load())
            continue;
        if (!g_hangReported.exchange(true))
            writeHangReport(seconds);
        return;
    }
}

// Reports go where the log goes: the program's folder unless that is not writable.
void rememberFolder()
{
    const QByteArray folder = QDir::toNativeSeparators(Logger::instance().directory()).toLocal8Bit();
    const std::size_t n = std::min<std::size_t>(std::size_t(folder.size()), sizeof(g_folder) - 1);
    std::memcpy(g_folder, folder.constData(), n);
    g_folder[n] = 0;
    followTimeZone();
    // The first backtrace() loads the unwinder; do it here, not inside a signal handler.
    void* warm[4];
    backtrace(warm, 4);
}

} // namespace

void followTimeZone()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    g_changeCount.store(0);
    g_utcOffsetSeconds.store(zone.offsetFromUtc(now));
    int count = 0;
    for (const QTimeZone::OffsetData& change : zone.transitions(now, now.addYears(kZoneYearsAhead))) {
        if (count == kMaxZoneChanges)
            break;
        g_changeAt[count].store(change.atUtc.toSecsSinceEpoch());
        g_offsetFrom[count].store(change.offsetFromUtc);
        ++count;
    }
    g_changeCount.store(count);
}

QString timeStampAt(qint64 msSinceEpoch)
{
    const timespec ts{time_t(msSinceEpoch / 1000), long(msSinceEpoch % 1000) * 1000000L};
    Line line;
    appendStamp(line, ts);
    return QString::fromLatin1(line.data(), int(line.size()));
}

int hangSeconds()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString stored = config->stored(Core::Keys::hangSeconds).toString().trimmed();
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    if (!integer.match(stored).hasMatch())
        return config->read(Core::Keys::hangSeconds);
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    if (!ok)
        return stored.startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX;
    return int(qBound<qlonglong>(INT_MIN, value, INT_MAX));
}

void setWatchdogTiming(const WatchdogTiming& timing)
{
    g_pollMs.store(timing.pollMs);
    g_suspectPollMs.store(timing.suspectPollMs);
    g_suspectPolls.store(timing.suspectPolls);
}

void beat()
{
    g_heartbeat.store(tickMs(), std::memory_order_relaxed);
}

void install()
{
    rememberFolder();
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = &onCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &action, nullptr);
}

void startHangWatchdog()
{
    if (g_hangReported.load())
        return;
    g_guiThread.store(currentThreadId());
    beat();
    const int seconds = hangSeconds();
    if (seconds < 1)
        return;
    rememberFolder();
    struct sigaction action{};
    action.sa_handler = &onStackSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(stackSignal(), &action, nullptr);
    std::thread(watchdogLoop, seconds).detach();
    logInfo(LogCategory::CrashReporter, QStringLiteral("hang watchdog started, limit %1 s").arg(seconds));
}

} // namespace CrashReporter
