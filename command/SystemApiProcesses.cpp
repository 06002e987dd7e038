#include "command/SystemApi.h"

#include "command/McpCaller.h"
#include "core/Clock.h"
#include "platform/SystemActions.h"

namespace MCP {

namespace Actions = Platform::SystemActions;

QString SystemApi::closeApp(const QString& name)
{
    return answer(Actions::closePrograms(name) > 0);
}

QDateTime SystemApi::parseSystemTime(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd HH:mm"}) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    for (const char* format : {"HH:mm:ss", "HH:mm"}) {
        const QTime at = QTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return QDateTime(today, at);
    }
    return {};
}

QString SystemApi::setSystemTime(const QString& time)
{
    const QDateTime at = parseSystemTime(time, Core::Clock::today());
    if (!at.isValid())
        return {};
    const QString text = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    McpCaller caller;
    return caller.call(QStringLiteral("timedatectl set-time {time}"), {{QStringLiteral("time"), text}}).isEmpty()
               ? QString()
               : text;
}

QString SystemApi::connectNetwork(const QString& ssid)
{
    return answer(Actions::connectWifi(ssid));
}

QString SystemApi::disconnectNetwork()
{
    return answer(Actions::disconnectWifi());
}

QString SystemApi::bluetoothOn()
{
    Actions::setBluetooth(true);
    return answer(true);
}

QString SystemApi::bluetoothOff()
{
    Actions::setBluetooth(false);
    return answer(true);
}

} // namespace MCP
