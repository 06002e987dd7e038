#include "platform/desktop/MicrophoneDesktop.h"

#include "platform/Backends.h"
#include "platform/desktop/ProcessRunner.h"

#include "core/Clock.h"

#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform {

using Microphone::CaptureSession;

namespace {

constexpr int TimeoutMs = 3000;

QString exeOfProcess(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

QList<CaptureSession> listSourceOutputs()
{
    const SystemActions::RunResult pactl =
        runWaited(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("source-outputs")}, TimeoutMs);
    if (!pactl.ok)
        return {};
    return Microphone::parseSourceOutputs(QString::fromUtf8(pactl.output), &exeOfProcess);
}

// One `pactl subscribe` child for the process: the recording streams are listed again only when it
// reports a source-output event, so asking who records costs a non-blocking read. Without pactl or
// a sound server the child ends at once and nobody counts as recording; a new child is tried a
// minute later.
class SourceOutputWatch
{
public:
    enum class State { Unchanged, Changed, Unavailable };

    ~SourceOutputWatch() { stop(); }

    State poll()
    {
        if (m_fd < 0 && !start())
            return State::Unavailable;
        bool changed = m_fresh;
        m_fresh = false;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0) {
                m_pending.append(chunk, int(n));
                continue;
            }
            if (n == 0 || errno != EAGAIN) {
                stop();
                return State::Unavailable;
            }
            break;
        }
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            changed = changed || m_pending.left(end).contains(" on source-output");
            m_pending.remove(0, end + 1);
        }
        return changed ? State::Changed : State::Unchanged;
    }

private:
    static constexpr qint64 RetryMs = 60000;

    bool start()
    {
        const qint64 now = Core::Clock::elapsedMs();
        if (m_triedAt && now - *m_triedAt < RetryMs && now >= *m_triedAt)
            return false;
        m_triedAt = now;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(fds[1], STDOUT_FILENO);
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, STDIN_FILENO);
                ::dup2(null, STDERR_FILENO);
            }
            ::setenv("LC_ALL", "C", 1);
            ::execlp("pactl", "pactl", "subscribe", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        m_fd = fds[0];
        m_pid = pid;
        m_fresh = true;
        m_pending.clear();
        return true;
    }

    void stop()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    int m_fd = -1;
    pid_t m_pid = -1;
    bool m_fresh = false;
    QByteArray m_pending;
    std::optional<qint64> m_triedAt;
};

class MicrophoneDesktop final : public MicrophoneBackend
{
public:
    QList<CaptureSession> captureSessions() override
    {
        QMutexLocker lock(&m_mutex);
        switch (m_watch.poll()) {
        case SourceOutputWatch::State::Changed:
            m_sessions = listSourceOutputs();
            break;
        case SourceOutputWatch::State::Unavailable:
            m_sessions.clear();
            break;
        case SourceOutputWatch::State::Unchanged:
            break;
        }
        return m_sessions;
    }

private:
    QMutex m_mutex;
    SourceOutputWatch m_watch;
    QList<CaptureSession> m_sessions;
};

} // namespace

QList<CaptureSession> Microphone::parseSourceOutputs(const QString& pactlText, QString (*exeOf)(qint64 pid))
{
    static const QRegularExpression property(QStringLiteral("^\\s*([\\w.-]+)\\s*=\\s*\"(.*)\"\\s*$"));
    QList<CaptureSession> sessions;
    QString binary;   // of the session being read
    const auto finish = [&] {
        if (sessions.isEmpty())
            return;
        CaptureSession& s = sessions.last();
        if (s.processId > 0 && exeOf)
            s.identifier = exeOf(s.processId);
        if (s.identifier.isEmpty())
            s.identifier = binary;
    };
    for (const QString& line : pactlText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Source Output #"))) {
            finish();
            sessions.append(CaptureSession{});
            binary.clear();
            continue;
        }
        if (sessions.isEmpty())
            continue;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("Corked:"))) {
            sessions.last().active = trimmed.mid(7).trimmed() == QLatin1String("no");
            continue;
        }
        const auto match = property.match(line);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("application.process.id"))
            sessions.last().processId = match.captured(2).toLongLong();
        else if (match.captured(1) == QLatin1String("application.process.binary"))
            binary = match.captured(2);
    }
    finish();
    return sessions;
}

MicrophoneBackend& desktopMicrophone()
{
    static MicrophoneDesktop backend;
    return backend;
}

} // namespace Platform
