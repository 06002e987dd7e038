#include "platform/desktop/ProcessRunner.h"

#include "core/Clock.h"
#include "core/FileIo.h"
#include "platform/Backends.h"
#include "platform/PetWindowFlags.h"
#include "platform/desktop/XcbConnection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr int KillWaitMs = 1000;

void keepCapped(QByteArray& out, const QByteArray& more)
{
    const int room = SystemActions::OutputCapBytes - out.size();
    if (room > 0)
        out.append(more.left(room));
}

class SystemActionsDesktop final : public SystemActionsBackend
{
public:
    bool startDetached(const QString&, const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    SystemActions::RunResult run(const QString&, const QString& program, const QStringList& arguments,
                                 int timeoutMs) override
    {
        return runWaited(program, arguments, timeoutMs);
    }

    void startWatched(const QString&, const QString& program, const QStringList& arguments, int settleMs,
                      SystemActions::Watched done) override
    {
        auto* process = new QProcess;
        auto* settle = new QTimer(process);
        settle->setSingleShot(true);
        // The first answer is the one given; a program that outlives it is left running.
        auto answer = std::make_shared<SystemActions::Watched>(std::move(done));
        const auto give = [answer](bool ok, const QByteArray& output) {
            if (*answer)
                std::exchange(*answer, nullptr)(ok, output);
        };
        auto output = std::make_shared<QByteArray>();
        QObject::connect(settle, &QTimer::timeout, process, [give] { give(true, {}); });
        QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                         [process, output] { keepCapped(*output, process->readAllStandardOutput()); });
        QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                         [process, give, output](int code, QProcess::ExitStatus status) {
                             keepCapped(*output, process->readAllStandardOutput());
                             give(status == QProcess::NormalExit && code == 0, *output);
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, give](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            give(false, {});
            process->deleteLater();
        });
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        settle->start(settleMs);
    }

    bool composites() override { return desktopComposites(); }

    bool installed(const QString& program) override
    {
        if (program.contains(QLatin1Char('/'))) {
            const QFileInfo file(program);
            return file.isFile() && file.isExecutable();
        }
        return !QStandardPaths::findExecutable(program).isEmpty();
    }

    bool showDesktop() override
    {
        XcbConnection x;
        if (!x.open())
            return false;
        const xcb_atom_t showing = x.atom("_NET_SHOWING_DESKTOP");
        if (showing == XCB_ATOM_NONE)
            return false;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = x.root();
        message.type = showing;
        message.data.data32[0] = 1;
        const xcb_void_cookie_t sent = xcb_send_event_checked(
            x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
        xcb_generic_error_t* error = xcb_request_check(x.get(), sent);
        std::free(error);
        return error == nullptr;
    }

    int closePrograms(const QString& name) override
    {
        const qint64 self = ::getpid();
        const uid_t user = ::getuid();
        int signalled = 0;
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : pids) {
            bool numeric = false;
            const qint64 pid = entry.toLongLong(&numeric);
            if (!numeric || pid == self)
                continue;
            const QString dir = QStringLiteral("/proc/") + entry;
            struct stat st
            {
            };
            if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != user)
                continue;
            if (processName(dir) != name && QFileInfo(QFile::symLinkTarget(dir + QStringLiteral("/exe"))).fileName() != name)
                continue;
            if (::kill(pid_t(pid), SIGTERM) == 0)
                ++signalled;
        }
        return signalled;
    }

    void removeStaleTemporaryFiles() override
    {
        SystemActions::removeStaleEntries(QDir::tempPath(),
                                          Core::Clock::now().addSecs(-SystemActions::StaleTemporaryAgeSecs),
                                          Core::FileIo::privateTempDir());
    }

private:
    static QString processName(const QString& dir)
    {
        QFile comm(dir + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            return {};
        QByteArray name = comm.read(64);
        if (name.endsWith('\n'))
            name.chop(1);
        return QString::fromUtf8(name);
    }
};
} // namespace

SystemActions::RunResult runWaited(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));   // the answers are read in their untranslated form
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(timeoutMs);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return {};
    QByteArray out;
    // Read as it comes, so a talkative program neither blocks on a full pipe nor grows the buffer.
    const auto remaining = [&] { return int(deadline.remainingTime()); };
    while (process.waitForReadyRead(remaining()))
        keepCapped(out, process.readAllStandardOutput());
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(remaining())) {
        process.kill();
        process.waitForFinished(KillWaitMs);
        return {};
    }
    keepCapped(out, process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return {true, out};
}

SystemActionsBackend& desktopSystemActions()
{
    static SystemActionsDesktop backend;
    return backend;
}

} // namespace Platform
