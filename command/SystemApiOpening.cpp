// The plain Linux forms of the opening, file, desktop and network actions: one program each, from
// an argument list; what has no counterpart here answers empty.
#include "command/SystemApi.h"

#include "platform/SystemActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MCP {

namespace Actions = Platform::SystemActions;

namespace {
constexpr int NetworkWaitMs = 5000;

QString answer(bool ok)
{
    return ok ? QStringLiteral("OK") : QString();
}

QString started(const QString& operation, const QString& program, const QStringList& arguments = {})
{
    return answer(Actions::startDetached(operation, program, arguments));
}

QString expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}
} // namespace

QString SystemApi::openFolder(const QString& path)
{
    const QString folder = expandHome(path.trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return started(QStringLiteral("openFolder"), QStringLiteral("xdg-open"), {folder});
}

QString SystemApi::openApp(const QString& app)
{
    const QString target = expandHome(app.trimmed());
    if (target.isEmpty())
        return {};
    if (QFileInfo::exists(target))
        return started(QStringLiteral("openApp"), QStringLiteral("xdg-open"), {target});
    return started(QStringLiteral("openApp"), target);
}

QString SystemApi::closeApp(const QString& app)
{
    return answer(Actions::run(QStringLiteral("closeApp"), QStringLiteral("pkill"), {QStringLiteral("-x"),
                               QStringLiteral("--"), app}).ok);
}

QString SystemApi::createFile(const QString& path)
{
    const QString file = expandHome(path.trimmed());
    QFile out(file);
    return answer(!file.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::NewOnly));
}

// Only a file or a link, never a folder: a misread path must not take a tree with it.
QString SystemApi::deleteFile(const QString& path)
{
    const QFileInfo info(expandHome(path.trimmed()));
    if (path.trimmed().isEmpty() || !(info.isSymLink() || info.isFile()))
        return {};
    return answer(QFile::remove(info.absoluteFilePath()));
}

QString SystemApi::setSystemTime(const QString& time)
{
    return answer(Actions::run(QStringLiteral("setSystemTime"), QStringLiteral("timedatectl"),
                               {QStringLiteral("set-time"), time}).ok);
}

QString SystemApi::takeScreenshot()
{
    return started(QStringLiteral("takeScreenshot"), QStringLiteral("gnome-screenshot"), {QStringLiteral("-a")});
}

QString SystemApi::openCamera()
{
    return started(QStringLiteral("openCamera"), QStringLiteral("cheese"));
}

QString SystemApi::openMicrophoneSettings()
{
    return started(QStringLiteral("openMicrophoneSettings"), QStringLiteral("gnome-control-center"),
                   {QStringLiteral("sound")});
}

QString SystemApi::openFirewall()
{
    return started(QStringLiteral("openFirewall"), QStringLiteral("gufw"));
}

QString SystemApi::openWindowsSettings()
{
    return started(QStringLiteral("openWindowsSettings"), QStringLiteral("gnome-control-center"));
}

QString SystemApi::runCleanup()
{
    return answer(Actions::run(QStringLiteral("runCleanup"), QStringLiteral("gio"),
                               {QStringLiteral("trash"), QStringLiteral("--empty")}).ok);
}

QString SystemApi::bluetoothOn()
{
    Actions::startDetached(QStringLiteral("bluetoothOn"), QStringLiteral("bluetoothctl"),
                           {QStringLiteral("power"), QStringLiteral("on")});
    return answer(true);
}

QString SystemApi::bluetoothOff()
{
    Actions::startDetached(QStringLiteral("bluetoothOff"), QStringLiteral("bluetoothctl"),
                           {QStringLiteral("power"), QStringLiteral("off")});
    return answer(true);
}

QString SystemApi::clearDesktop()
{
    return {};
}

QString SystemApi::showDesktop()
{
    return started(QStringLiteral("showDesktop"), QStringLiteral("wmctrl"), {QStringLiteral("-k"), QStringLiteral("on")});
}

QString SystemApi::arrangeDesktop()
{
    return {};
}

QString SystemApi::openEnvironmentVariables()
{
    return {};
}

QString SystemApi::openDiskManagement()
{
    return started(QStringLiteral("openDiskManagement"), QStringLiteral("gnome-disks"));
}

QString SystemApi::openDisplaySettings()
{
    return started(QStringLiteral("openDisplaySettings"), QStringLiteral("gnome-control-center"),
                   {QStringLiteral("display")});
}

QString SystemApi::openUninstallPrograms()
{
    return started(QStringLiteral("openUninstallPrograms"), QStringLiteral("gnome-software"));
}

QString SystemApi::openDateTimeSettings()
{
    return started(QStringLiteral("openDateTimeSettings"), QStringLiteral("gnome-control-center"),
                   {QStringLiteral("datetime")});
}

QString SystemApi::openPerformanceOptions()
{
    return {};
}

QString SystemApi::openSystemProperties()
{
    return started(QStringLiteral("openSystemProperties"), QStringLiteral("gnome-control-center"),
                   {QStringLiteral("info-overview")});
}

QString SystemApi::openScreenKeyboard()
{
    return started(QStringLiteral("openScreenKeyboard"), QStringLiteral("onboard"));
}

QString SystemApi::connectNetwork(const QString& ssid)
{
    return answer(Actions::run(QStringLiteral("connectNetwork"), QStringLiteral("nmcli"),
                               {QStringLiteral("device"), QStringLiteral("wifi"), QStringLiteral("connect"), ssid},
                               NetworkWaitMs).ok);
}

QString SystemApi::disconnectNetwork()
{
    return answer(Actions::run(QStringLiteral("disconnectNetwork"), QStringLiteral("nmcli"),
                               {QStringLiteral("radio"), QStringLiteral("wifi"), QStringLiteral("off")},
                               NetworkWaitMs).ok);
}

} // namespace MCP
