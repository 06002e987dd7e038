#include "platform/desktop/ProcessRunner.h"

#include "platform/Backends.h"
#include "platform/PetWindowFlags.h"

#include <QDeadlineTimer>
#include <QProcess>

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

    bool composites() override { return desktopComposites(); }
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
