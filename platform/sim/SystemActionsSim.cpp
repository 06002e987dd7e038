#include "platform/SystemActions.h"

#include "platform/Backends.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTimer>

namespace Platform {

using SystemActions::RunResult;
using SystemActions::SimDesktop;
using SystemActions::SimRecord;

namespace {
// A scripted desktop that answers pactl, xrandr and nmcli the way they answer in the C locale and
// starts nothing; the runner may be asked from any thread.
class SystemActionsSim final : public SystemActionsBackend
{
public:
    bool startDetached(const QString& operation, const QString& program, const QStringList& arguments) override
    {
        QMutexLocker lock(&m_mutex);
        m_records.append(SimRecord{operation, program, arguments, false});
        return !m_desktop.missingPrograms.contains(program);
    }

    RunResult run(const QString& operation, const QString& program, const QStringList& arguments, int) override
    {
        QMutexLocker lock(&m_mutex);
        m_records.append(SimRecord{operation, program, arguments, true});
        if (m_desktop.missingPrograms.contains(program))
            return {};
        if (program == QLatin1String("pactl"))
            return pactl(arguments);
        if (program == QLatin1String("xrandr"))
            return xrandr(arguments);
        if (program == QLatin1String("nmcli"))
            return nmcli(arguments);
        return {true, {}};
    }

    // Answered on the next turn of the event loop, as a program's exit would be.
    void startWatched(const QString& operation, const QString& program, const QStringList& arguments, int,
                      SystemActions::Watched done) override
    {
        QMutexLocker lock(&m_mutex);
        m_records.append(SimRecord{operation, program, arguments, false});
        const bool ok = !m_desktop.missingPrograms.contains(program) && !m_desktop.failingPrograms.contains(program);
        const QByteArray output = ok && program == QLatin1String("xdg-mime") ? m_desktop.folderHandler.toUtf8() + '\n'
                                                                               : QByteArray();
        QTimer::singleShot(0, QCoreApplication::instance(), [done = std::move(done), ok, output] { done(ok, output); });
    }

    bool installed(const QString& program) override
    {
        QMutexLocker lock(&m_mutex);
        return !m_desktop.missingPrograms.contains(program);
    }

    bool showDesktop() override
    {
        record(QStringLiteral("showDesktop"), {});
        return true;
    }

    int closePrograms(const QString& name) override
    {
        record(QStringLiteral("closeApp"), {name});
        QMutexLocker lock(&m_mutex);
        return m_desktop.runningPrograms.removeAll(name);
    }

    void removeStaleTemporaryFiles() override { record(QStringLiteral("cleanup"), {QStringLiteral("stale temporary files")}); }

    bool composites() override
    {
        QMutexLocker lock(&m_mutex);
        return m_desktop.composites;
    }

    void setDesktop(const SimDesktop& desktop)
    {
        QMutexLocker lock(&m_mutex);
        m_desktop = desktop;
    }
    SimDesktop desktop()
    {
        QMutexLocker lock(&m_mutex);
        return m_desktop;
    }
    QList<SimRecord> records()
    {
        QMutexLocker lock(&m_mutex);
        return m_records;
    }
    void clearRecords()
    {
        QMutexLocker lock(&m_mutex);
        m_records.clear();
    }

private:
    // An action that is no program run.
    void record(const QString& operation, const QStringList& arguments)
    {
        QMutexLocker lock(&m_mutex);
        m_records.append(SimRecord{operation, QString(), arguments, false});
    }

    RunResult nmcli(const QStringList& a)
    {
        if (a.value(0) == QLatin1String("-t")) {
            QByteArray text = "lo:loopback\neth0:ethernet\n";
            for (const QString& device : m_desktop.wifiDevices)
                text += device.toUtf8() + ":wifi\n";
            return {true, text};
        }
        if (a.mid(0, 3) == QStringList{QStringLiteral("device"), QStringLiteral("wifi"), QStringLiteral("connect")})
            return {m_desktop.wifiJoins, {}};
        return {a.value(0) == QLatin1String("device") && a.value(1) == QLatin1String("disconnect"), {}};
    }

    RunResult pactl(const QStringList& a)
    {
        if (!m_desktop.sink)
            return {};
        const QString verb = a.value(0);
        if (verb == QLatin1String("get-sink-volume")) {
            if (!m_desktop.volumeReadable)
                return {true, "Volume: n/a\n"};
            const QByteArray p = QByteArray::number(m_desktop.volume);
            return {true, "Volume: front-left: 0 / " + p + "% / 0.00 dB,   front-right: 0 / " + p
                              + "% / 0.00 dB\n        balance 0.00\n"};
        }
        if (verb == QLatin1String("set-sink-volume") && a.value(2).endsWith(QLatin1Char('%'))) {
            m_desktop.volume = a.value(2).chopped(1).toInt();
            return {true, {}};
        }
        if (verb == QLatin1String("set-sink-mute") && a.value(2) == QLatin1String("toggle")) {
            m_desktop.muted = !m_desktop.muted;
            return {true, {}};
        }
        return {};
    }

    RunResult xrandr(const QStringList& a)
    {
        if (a == QStringList{QStringLiteral("--query")}) {
            QByteArray text = "Screen 0: minimum 8 x 8, current 1920 x 1080, maximum 32767 x 32767\n";
            for (const QString& spec : m_desktop.outputs) {
                QStringList parts = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                QString name = parts.takeFirst();
                const bool primary = name.startsWith(QLatin1Char('*'));
                if (primary)
                    name.remove(0, 1);
                text += name.toUtf8() + (parts.isEmpty() ? " disconnected" : " connected")
                        + (primary ? " primary" : "") + " (normal left inverted right x axis y axis)\n";
                for (int i = 0; i < parts.size(); ++i)
                    text += "   " + parts.at(i).toUtf8() + (i == 0 ? "     60.00*+\n" : "     60.00\n");
            }
            return {true, text};
        }
        if (a.value(0) == QLatin1String("--output") && a.value(2) == QLatin1String("--mode"))
            return {m_desktop.modeApplies, {}};
        if (a.value(0) == QLatin1String("--output") && a.value(2) == QLatin1String("--brightness")) {
            m_desktop.dimFactor = a.value(3);
            return {true, {}};
        }
        return {};
    }

    QMutex m_mutex;
    SimDesktop m_desktop;
    QList<SimRecord> m_records;
};

SystemActionsSim& sim()
{
    static SystemActionsSim backend;
    return backend;
}
} // namespace

SystemActionsBackend& simSystemActions()
{
    return sim();
}

void SystemActions::simSetDesktop(const SimDesktop& desktop)
{
    sim().setDesktop(desktop);
}

SimDesktop SystemActions::simDesktop()
{
    return sim().desktop();
}

QList<SimRecord> SystemActions::simRecords()
{
    return sim().records();
}

void SystemActions::simClearRecords()
{
    sim().clearRecords();
}

} // namespace Platform
