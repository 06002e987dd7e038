#include "platform/SystemActions.h"

#include "platform/Backends.h"

#include <QRegularExpression>

#include <algorithm>

namespace Platform::SystemActions {

namespace {
const QString& pactl()
{
    static const QString program = QStringLiteral("pactl");
    return program;
}
const QString& xrandr()
{
    static const QString program = QStringLiteral("xrandr");
    return program;
}
const QString& defaultSink()
{
    static const QString sink = QStringLiteral("@DEFAULT_SINK@");
    return sink;
}

bool startFirst(const QString& operation, std::initializer_list<std::pair<const char*, QStringList>> candidates)
{
    for (const auto& [program, arguments] : candidates) {
        if (startDetached(operation, QString::fromLatin1(program), arguments))
            return true;
    }
    return false;
}

bool setSinkVolume(const QString& operation, int percent)
{
    return run(operation, pactl(),
               {QStringLiteral("set-sink-volume"), defaultSink(), QString::number(qBound(0, percent, 100)) + QLatin1Char('%')})
        .ok;
}

QList<Output> queryOutputs(const QString& operation)
{
    const RunResult query = run(operation, xrandr(), {QStringLiteral("--query")});
    return query.ok ? parseXrandrQuery(QString::fromUtf8(query.output)) : QList<Output>{};
}
} // namespace

bool startDetached(const QString& operation, const QString& program, const QStringList& arguments)
{
    return backends().systemActions.startDetached(operation, program, arguments);
}

RunResult run(const QString& operation, const QString& program, const QStringList& arguments, int timeoutMs)
{
    return backends().systemActions.run(operation, program, arguments, timeoutMs);
}

void startWatched(const QString& operation, const QString& program, const QStringList& arguments, int settleMs,
                  Watched done)
{
    backends().systemActions.startWatched(operation, program, arguments, settleMs, std::move(done));
}

bool lockScreen()
{
    return startFirst(QStringLiteral("lockScreen"),
                      {{"loginctl", {QStringLiteral("lock-session")}}, {"xdg-screensaver", {QStringLiteral("lock")}}});
}

void switchUser()
{
    startFirst(QStringLiteral("switchUser"),
               {{"dm-tool", {QStringLiteral("switch-to-greeter")}}, {"gdmflexiserver", {}}});
}

void hibernate()
{
    startDetached(QStringLiteral("hibernate"), QStringLiteral("systemctl"), {QStringLiteral("hibernate")});
}

void suspend()
{
    startDetached(QStringLiteral("sleep"), QStringLiteral("systemctl"), {QStringLiteral("suspend")});
}

bool powerOff()
{
    return startDetached(QStringLiteral("shutdown"), QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

bool reboot()
{
    return startDetached(QStringLiteral("restart"), QStringLiteral("systemctl"), {QStringLiteral("reboot")});
}

bool setVolume(int percent)
{
    return setSinkVolume(QStringLiteral("setVolume"), percent);
}

bool stepVolume(int deltaPercent)
{
    const QString operation = deltaPercent >= 0 ? QStringLiteral("volumeUp") : QStringLiteral("volumeDown");
    const RunResult current = run(operation, pactl(), {QStringLiteral("get-sink-volume"), defaultSink()});
    const int level = current.ok ? parseSinkVolume(QString::fromUtf8(current.output)) : -1;
    return level >= 0 && setSinkVolume(operation, level + deltaPercent);
}

bool toggleMute()
{
    return run(QStringLiteral("toggleMute"), pactl(),
               {QStringLiteral("set-sink-mute"), defaultSink(), QStringLiteral("toggle")})
        .ok;
}

bool setResolution(int width, int height)
{
    const QString operation = QStringLiteral("setResolution");
    const QList<Output> outputs = queryOutputs(operation);
    const auto connected = [](const Output& o) { return o.connected; };
    auto primary = std::find_if(outputs.cbegin(), outputs.cend(), [](const Output& o) { return o.connected && o.primary; });
    if (primary == outputs.cend())
        primary = std::find_if(outputs.cbegin(), outputs.cend(), connected);
    if (primary == outputs.cend() || !primary->modes.contains(QSize(width, height)))
        return false;
    return run(operation, xrandr(),
               {QStringLiteral("--output"), primary->name, QStringLiteral("--mode"),
                QStringLiteral("%1x%2").arg(width).arg(height)})
        .ok;
}

bool composites()
{
    return backends().systemActions.composites();
}

QString dimFactor(int level)
{
    const int clamped = qBound(0, level, 100);
    const double factor = clamped >= 99 ? 1.0 : 1.0 - 0.85 * (100 - clamped) / 100.0;
    return QString::number(factor, 'f', 3);
}

bool dimOutputs(int level)
{
    const QString operation = QStringLiteral("dim");
    const QString factor = dimFactor(level);
    bool dimmed = false;
    bool refused = false;
    for (const Output& output : queryOutputs(operation)) {
        if (!output.connected)
            continue;
        const bool ok =
            run(operation, xrandr(), {QStringLiteral("--output"), output.name, QStringLiteral("--brightness"), factor}).ok;
        dimmed = dimmed || ok;
        refused = refused || !ok;
    }
    return dimmed && !refused;
}

QList<Output> parseXrandrQuery(const QString& text)
{
    static const QRegularExpression mode(QStringLiteral("^\\s+(\\d+)x(\\d+)"));
    QList<Output> outputs;
    bool inOutput = false;   // mode lines belong to the output header above them
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        if (!line.at(0).isSpace()) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const bool connected = words.size() >= 2 && words.at(1) == QLatin1String("connected");
            inOutput = connected || (words.size() >= 2 && words.at(1) == QLatin1String("disconnected"));
            if (inOutput)
                outputs.append(Output{words.at(0), connected, words.size() > 2 && words.at(2) == QLatin1String("primary"), {}});
            continue;
        }
        const QRegularExpressionMatch m = mode.match(line);
        if (inOutput && m.hasMatch())
            outputs.last().modes.append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    return outputs;
}

int parseSinkVolume(const QString& text)
{
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    const QRegularExpressionMatch m = percent.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace Platform::SystemActions
