#include "core/CurlChatTransport.h"

#include "core/CurlConfig.h"
#include "core/FileIo.h"

#include <QFile>

#include <mutex>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::atomic<quint32> g_counter{0};

constexpr unsigned long kWaitTimedOut = 258;

void debugLine(const QByteArray& line)
{
    CurlChatTransport::appendDebugLog(line + "\r\n");
}

bool isHttpEndpoint(const QByteArray& endpoint)
{
    const QByteArray lower = endpoint.toLower();
    return lower.startsWith("http://") || lower.startsWith("https://");
}

// Files are made exclusively and private; a leftover of an earlier process with the same id lies in
// our own private folder and is replaced.
int createPrivate(const QByteArray& path)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.constData(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(path.constData()) == 0)
        fd = ::open(path.constData(), flags, 0600);
    return fd;
}

qint64 writeAll(int fd, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

bool sendAll(int fd, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

struct CurlRun
{
    bool started = false;
    int spawnError = 0;
    bool timedOut = false;
    bool overCap = false;
    bool exitedCleanly = false;
    unsigned long exitCode = 0;
};

CurlRun runCurl(const QByteArray& inPath, const QByteArray& outPath, const QByteArray& config)
{
    CurlRun run;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        run.spawnError = errno;
        return run;
    }
    const QByteArray dataArg = "@" + inPath;
    const QByteArray maxFileSize = QByteArray::number(CurlChatTransport::kMaxFileBytes);
    // "-q" first: a user's .curlrc must not add to or redirect the request.
    const char* argv[] = {"curl", "-q", "-s", "--proto", "=http,https", "-X", "POST", "--data-binary",
                          dataArg.constData(), "--connect-timeout", "10", "--max-time", "30", "--max-filesize",
                          maxFileSize.constData(), "-o",
                          outPath.constData(), "-K", "-", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    run.spawnError = posix_spawnp(&pid, "curl", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (run.spawnError != 0) {
        ::close(pair[0]);
        return run;
    }
    run.started = true;
    sendAll(pair[0], config);
    ::close(pair[0]);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(CurlChatTransport::kWaitMs);
    auto pause = std::chrono::milliseconds(2);
    int status = 0;
    struct stat answer {};
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        // curl checks its size limit only against an announced length; a body of no announced
        // length would fill the disk.
        run.overCap = ::stat(outPath.constData(), &answer) == 0 && answer.st_size > CurlChatTransport::kMaxAnswerBytes;
        // Past its own 30 s limit curl is stuck; end it rather than leave a process behind.
        run.timedOut = !run.overCap && Clock::now() >= deadline;
        if (run.overCap || run.timedOut) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) {
        run.exitCode = unsigned(WEXITSTATUS(status));
        run.exitedCleanly = run.exitCode == 0;
    }
    return run;
}

QByteArray readAnswer(const QByteArray& outPath)
{
    QByteArray answer;
    long size = -1;
    const int fd = ::open(outPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0) {
        size = long(info.st_size);
        const qint64 wanted = qMin<qint64>(info.st_size, CurlChatTransport::kMaxAnswerBytes);
        answer.resize(int(wanted));
        qint64 got = 0;
        while (got < wanted) {
            const ssize_t n = ::read(fd, answer.data() + got, size_t(wanted - got));
            if (n <= 0)
                break;
            got += n;
        }
        answer.truncate(int(got));
    }
    if (fd >= 0)
        ::close(fd);
    debugLine("[ai_curl] out_size=" + QByteArray::number(qlonglong(size)));
    return answer;
}
} // namespace

QString CurlChatTransport::debugLogPath()
{
    return Core::FileIo::privateTempDir() + QStringLiteral("/mb_ai_debug.log");
}

void CurlChatTransport::appendDebugLog(const QByteArray& data)
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    const QByteArray path = QFile::encodeName(debugLogPath());
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kMaxDebugLogBytes)
        ::rename(path.constData(), QByteArray(path + ".1").constData());
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write per call, so the lines of concurrent writers stay whole.
    writeAll(fd, data);
    ::close(fd);
}

QByteArray CurlChatTransport::post(const QByteArray& endpoint, const QByteArray& apiKey, const QByteArray& body)
{
    if (!CurlConfig::fitsOnALine(endpoint) || !CurlConfig::fitsOnALine(apiKey)) {
        debugLine("[ai_curl] refused: control character in endpoint or key");
        return {};
    }
    if (!isHttpEndpoint(endpoint)) {
        debugLine("[ai_curl] refused: endpoint is neither http nor https");
        return {};
    }

    const QByteArray pid = QByteArray::number(qulonglong(::getpid()));
    const QByteArray serial = QByteArray::number(++g_counter);
    const QByteArray dir = QFile::encodeName(Core::FileIo::privateTempDir());
    const QByteArray inPath = dir + "/mb_ai_in_" + pid + '_' + serial + ".json";
    const QByteArray outPath = dir + "/mb_ai_out_" + pid + '_' + serial + ".json";
    const auto removeFiles = [&] {
        ::unlink(inPath.constData());
        ::unlink(outPath.constData());
    };

    const int inFd = createPrivate(inPath);
    if (inFd < 0) {
        debugLine("[ai_curl] fopen input fail, err=" + QByteArray::number(errno));
        return {};
    }
    const qint64 wrote = writeAll(inFd, body);
    ::close(inFd);
    debugLine("[ai_curl] bodyLen=" + QByteArray::number(body.size()) + " wrote=" + QByteArray::number(wrote) +
              " tmp=" + inPath);
    // curl writes into the file made here, so the answer never lands in a file of someone else's making.
    const int outFd = wrote == body.size() ? createPrivate(outPath) : -1;
    if (outFd < 0) {
        removeFiles();
        return {};
    }
    ::close(outFd);

    const QByteArray config = "url = " + CurlConfig::quoted(endpoint) + "\n" +
                              "header = \"Content-Type: application/json\"\n" +
                              "header = " + CurlConfig::quoted("Authorization: Bearer " + apiKey) + "\n";
    const CurlRun run = runCurl(inPath, outPath, config);
    if (!run.started) {
        debugLine("[ai_curl] CreateProcess fail, err=" + QByteArray::number(run.spawnError));
        removeFiles();
        return {};
    }
    if (run.overCap)
        debugLine("[ai_curl] answer over " + QByteArray::number(kMaxAnswerBytes) + " bytes, curl ended");
    debugLine("[ai_curl] wait=" + QByteArray::number(qulonglong(run.timedOut ? kWaitTimedOut : 0UL)) +
              " curl_exit=" + QByteArray::number(qulonglong(run.exitCode)));

    const QByteArray answer = readAnswer(outPath);
    removeFiles();
    // A transfer curl did not finish is no answer, even when part of it arrived; one ended at the
    // cap is cut there, as a finished one over the cap is.
    if ((!run.exitedCleanly && !run.overCap) || answer.isEmpty())
        return {};
    return answer;
}
