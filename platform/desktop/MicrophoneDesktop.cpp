#include "platform/desktop/MicrophoneDesktop.h"

#include "platform/Backends.h"
#include "platform/desktop/ProcessRunner.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Platform {

using Microphone::CaptureSession;

namespace {

constexpr int TimeoutMs = 3000;

QString exeOfProcess(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

class MicrophoneDesktop final : public MicrophoneBackend
{
public:
    QList<CaptureSession> captureSessions() override
    {
        const SystemActions::RunResult pactl =
            runWaited(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("source-outputs")}, TimeoutMs);
        if (!pactl.ok)
            return {};
        return Microphone::parseSourceOutputs(QString::fromUtf8(pactl.output), &exeOfProcess);
    }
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
