#include "command/CommandExecutor.h"

#include "command/CommandTexts.h"
#include "command/SystemApi.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "platform/OpenUrl.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

using Texts::text;

namespace Command {

namespace {
using Api = MCP::SystemApi;
using ApiCall = QString (Api::*)();

// "%1: %2" of a line and a value.
QString joined(const QString& line, const QString& value)
{
    return QStringLiteral("%1: %2").arg(line, value);
}

ExecutionResult result(int status, const QString& message, const QString& detail)
{
    return ExecutionResult{status, message, detail};
}

ExecutionResult byAnswer(const QString& answer, const Texts::ActionTexts& t)
{
    return answer.isEmpty() ? result(ExecutionResult::Failed, text(t.failMessage), text(t.failDetail))
                            : result(ExecutionResult::Done, text(t.okMessage), text(t.okDetail));
}

// A line and a value on success, a failure line and "failure detail: value" otherwise.
ExecutionResult byAnswer(const QString& answer, const char* ok, const char* fail, const char* failDetail,
                         const QString& value)
{
    return answer.isEmpty() ? result(ExecutionResult::Failed, text(fail), joined(text(failDetail), value))
                            : result(ExecutionResult::Done, text(ok), joined(text(ok), value));
}

// A path as the user typed it: "~" and a bare name live in the home folder, never in the folder
// the program happened to start in.
QString userPath(const QString& typed)
{
    const QString path = Api::expandHome(typed);
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::home().absoluteFilePath(path));
}

ExecutionResult needsInput(const char* question)
{
    return result(ExecutionResult::NeedsInput, text(Texts::ExecSayMore), text(question));
}

ExecutionResult needsConfirmation(const QString& question)
{
    return result(ExecutionResult::NeedsConfirmation, text(Texts::ExecNeedsConfirm), question);
}

struct PlainAction
{
    const char* id;
    ApiCall call;
    const Texts::ActionTexts* texts;
};

// The actions without parameters, in the order they are compared.
const PlainAction PlainActions[] = {
    {"lock", &Api::lockScreen, &Texts::ExecLock},
    {"switch_user", &Api::switchUser, &Texts::ExecSwitchUser},
    {"hibernate", &Api::hibernate, &Texts::ExecHibernate},
    {"sleep", &Api::sleep, &Texts::ExecSleep},
    {"volume_up", &Api::volumeUp, &Texts::ExecVolumeUp},
    {"volume_down", &Api::volumeDown, &Texts::ExecVolumeDown},
    {"mute", &Api::toggleMute, &Texts::ExecMute},
    {"camera", &Api::openCamera, &Texts::ExecCamera},
    {"microphone", &Api::openMicrophoneSettings, &Texts::ExecMicrophone},
    {"firewall", &Api::openFirewall, &Texts::ExecFirewall},
    {"windows_settings", &Api::openWindowsSettings, &Texts::ExecWindowsSettings},
    {"bluetooth_on", &Api::bluetoothOn, &Texts::ExecBluetoothOn},
    {"bluetooth_off", &Api::bluetoothOff, &Texts::ExecBluetoothOff},
    {"clear_desktop", &Api::clearDesktop, &Texts::ExecClearDesktop},
    {"show_desktop", &Api::showDesktop, &Texts::ExecShowDesktop},
    {"arrange_desktop", &Api::arrangeDesktop, &Texts::ExecArrangeDesktop},
    {"environment_variables", &Api::openEnvironmentVariables, &Texts::ExecEnvironmentVariables},
    {"network_disconnect", &Api::disconnectNetwork, &Texts::ExecNetworkDisconnect},
};

struct SettingsPage
{
    const char* id;
    ApiCall call;
    const char* label;
};

const SettingsPage SettingsPages[] = {
    {"disk_management", &Api::openDiskManagement, Texts::ExecDiskManagement},
    {"display_settings", &Api::openDisplaySettings, Texts::ExecDisplaySettings},
    {"uninstall_programs", &Api::openUninstallPrograms, Texts::ExecUninstallPrograms},
    {"datetime_settings", &Api::openDateTimeSettings, Texts::ExecDateTimeSettings},
    {"performance_options", &Api::openPerformanceOptions, Texts::ExecPerformanceOptions},
    {"system_properties", &Api::openSystemProperties, Texts::ExecSystemProperties},
    {"screen_keyboard", &Api::openScreenKeyboard, Texts::ExecScreenKeyboard},
};

ExecutionResult brightnessTo(int level, const char* line)
{
    const QString answer = Api::instance()->setBrightness(level);
    if (answer.isEmpty())
        return result(ExecutionResult::Failed, text(Texts::ExecBrightnessFailed), text(Texts::ExecBrightnessFailedDetail));
    return result(ExecutionResult::Done, text(line), QStringLiteral("%1: %2%").arg(text(line)).arg(level));
}

ExecutionResult volumeTo(int level)
{
    if (Api::instance()->setVolume(level).isEmpty())
        return byAnswer(QString(), Texts::ExecVolumeUp);
    const QString line = text(Texts::ExecVolumeSet);
    return result(ExecutionResult::Done, line, QStringLiteral("%1: %2%").arg(line).arg(level));
}

ExecutionResult resolution(const QVariantMap& params)
{
    if (!params.contains(QStringLiteral("width")) || !params.contains(QStringLiteral("height")))
        return result(ExecutionResult::Failed, text(Texts::ExecResolutionFailed), text(Texts::ExecResolutionUnreadable));
    const int width = params.value(QStringLiteral("width")).toInt();
    const int height = params.value(QStringLiteral("height")).toInt();
    if (Api::instance()->setResolution(width, height).isEmpty())
        return result(ExecutionResult::Failed, text(Texts::ExecResolutionFailed),
                      text(Texts::ExecResolutionFailedDetail));
    const QString line = text(Texts::ExecResolutionSet);
    return result(ExecutionResult::Done, line, QStringLiteral("%1: %2x%3").arg(line).arg(width).arg(height));
}

// The executor opens addresses itself; a desktop without a handler for them is a failure.
ExecutionResult openSite(const QVariantMap& params)
{
    const QString url = params.value(QStringLiteral("url")).toString();
    if (url.isEmpty() || !Platform::openUrl(url))
        return result(ExecutionResult::Failed, text(Texts::ExecOperationFailed), text(Texts::ExecCannotStart));
    return result(ExecutionResult::Done, text(Texts::ExecSiteOpened), params.value(QStringLiteral("site")).toString());
}

ExecutionResult withParameters(const ParsedCommand& command)
{
    Api* api = Api::instance();
    const QString& action = command.action;
    const QVariantMap& p = command.params;
    const auto param = [&p](const char* key) { return p.value(QLatin1String(key)).toString(); };
    const int level = p.value(QStringLiteral("level"), 50).toInt();

    if (action == QLatin1String("volume"))
        return volumeTo(level);
    if (action == QLatin1String("brightness_up"))
        return brightnessTo(qMin(api->getBrightness() + 10, 100), Texts::CmdBrightnessUp.name);
    if (action == QLatin1String("brightness_down"))
        return brightnessTo(qMax(api->getBrightness() - 10, 0), Texts::CmdBrightnessDown.name);
    if (action == QLatin1String("brightness"))
        return brightnessTo(level, Texts::ExecBrightnessSet);
    if (action == QLatin1String("resolution"))
        return resolution(p);
    if (action == QLatin1String("open_site"))
        return openSite(p);
    if (action.startsWith(QLatin1String("app_"))) {
        const QString app = param("app");
        if (app.isEmpty())
            return result(ExecutionResult::Failed, text(Texts::ExecOperationFailed), text(Texts::ExecCannotStart));
        return byAnswer(api->openApp(app), Texts::ExecOpened, Texts::ExecOpenFailed, Texts::ExecCannotStart, app);
    }
    if (action == QLatin1String("close_app")) {
        const QString app = param("app");
        if (app.isEmpty())
            return needsInput(Texts::ExecAskApp);
        if (command.needsConfirm)
            return needsConfirmation(text(Texts::ExecConfirmCloseApp).arg(app));
        return byAnswer(api->closeApp(app), Texts::ExecAppClosed, Texts::ExecAppCloseFailed,
                        Texts::ExecAppCloseFailedDetail, app);
    }
    if (action == QLatin1String("create_file")) {
        if (param("path").isEmpty())
            return needsInput(Texts::ExecAskPath);
        const QString path = userPath(param("path"));
        return byAnswer(api->createFile(path), Texts::ExecFileCreated, Texts::ExecFileCreateFailed,
                        Texts::ExecFileCreateFailedDetail, path);
    }
    if (action == QLatin1String("delete_file")) {
        if (param("path").isEmpty())
            return needsInput(Texts::ExecAskPath);
        const QString path = userPath(param("path"));
        if (command.needsConfirm)
            return needsConfirmation(text(Texts::ExecConfirmDelete).arg(path));
        return byAnswer(api->deleteFile(path), Texts::ExecFileDeleted, Texts::ExecFileDeleteFailed,
                        Texts::ExecFileDeleteFailedDetail, path);
    }
    if (action == QLatin1String("set_time")) {
        const QString time = param("time");
        if (time.isEmpty())
            return needsInput(Texts::ExecAskTime);
        if (api->setSystemTime(time).isEmpty())
            return result(ExecutionResult::Failed, text(Texts::ExecTimeSetFailed), text(Texts::ExecTimeSetFailedDetail));
        return result(ExecutionResult::Done, text(Texts::ExecTimeSet), joined(text(Texts::ExecTimeSet), time));
    }
    if (action == QLatin1String("screenshot")) {
        const QString answer = api->takeScreenshot();
        if (answer.isEmpty())
            return result(ExecutionResult::Failed, text(Texts::ExecScreenshotFailed), text(Texts::ExecScreenshotFailedDetail));
        return result(ExecutionResult::Done, QString(), QStringLiteral("screenshot: ") + answer);
    }
    if (action == QLatin1String("cleanup")) {
        if (command.needsConfirm)
            return needsConfirmation(text(Texts::ExecConfirmCleanup));
        return byAnswer(api->runCleanup(), Texts::ExecCleanup);
    }
    if (action == QLatin1String("get_time")) {
        const QString now = Core::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return result(ExecutionResult::Done, text(Texts::ExecNow).arg(now), now);
    }
    if (action == QLatin1String("network_connect")) {
        const QString ssid = param("ssid");
        if (ssid.isEmpty())
            return needsInput(Texts::ExecAskSsid);
        return byAnswer(api->connectNetwork(ssid), Texts::ExecNetworkConnected, Texts::ExecNetworkConnectFailed,
                        Texts::ExecNetworkConnectFailedDetail, ssid);
    }
    if (action == QLatin1String("what_name")) {
        QString name = Core::ConfigManager::instance()->read(Core::Keys::petName);
        if (name.isEmpty())
            name = text(Texts::ExecDefaultName);
        return result(ExecutionResult::Done, text(Texts::ExecMyName).arg(name), name);
    }
    const QString unknown = text(Texts::ExecNotUnderstood);
    logInfo(LogCategory::Cmd, joined(unknown, action));
    return result(ExecutionResult::Failed, unknown, joined(unknown, action));
}
} // namespace

CommandExecutor::CommandExecutor(QObject* parent)
    : QObject(parent)
{
}

ExecutionResult CommandExecutor::execute(const ParsedCommand& command)
{
    if (!command.valid)
        return result(ExecutionResult::Failed, text(Texts::ExecNotUnderstood), text(Texts::ExecNotUnderstood));
    if (command.requiresAdmin)
        logInfo(LogCategory::Cmd, joined(text(Texts::ExecNeedsAdmin), command.action));

    const QString& action = command.action;
    if (action == QLatin1String("shutdown") || action == QLatin1String("restart")) {
        const bool off = action == QLatin1String("shutdown");
        if (command.needsConfirm)
            return needsConfirmation(text(off ? Texts::ExecConfirmShutdown : Texts::ExecConfirmRestart));
        Api* api = Api::instance();
        return byAnswer(off ? api->shutdown() : api->restart(), off ? Texts::ExecShutdown : Texts::ExecRestart);
    }
    for (const PlainAction& a : PlainActions) {
        if (action == QLatin1String(a.id))
            return byAnswer((Api::instance()->*a.call)(), *a.texts);
    }
    for (const SettingsPage& page : SettingsPages) {
        if (action == QLatin1String(page.id))
            return byAnswer((Api::instance()->*page.call)(), Texts::ExecOpened, Texts::ExecOpenFailed,
                            Texts::ExecCannotStart, text(page.label));
    }
    if (action == QLatin1String("open_folder"))
        return openFolder(command.params.value(QStringLiteral("path")).toString());
    return withParameters(command);
}

ExecutionResult CommandExecutor::openFolder(const QString& typed)
{
    const QString path = typed.isEmpty() ? QDir::homePath() : userPath(typed);
    const auto failed = [] {
        return result(ExecutionResult::Failed, text(Texts::ExecOpenFailed), text(Texts::ExecFolderFailedDetail));
    };
    if (!QFileInfo(path).isDir())
        return failed();
    QPointer<CommandExecutor> self(this);
    Api::instance()->openFolder(path, [self, path, failed](bool opened) {
        if (!self)
            return;
        emit self->executionFinished(opened ? result(ExecutionResult::Done, text(Texts::ExecFolderOpened),
                                                     joined(text(Texts::ExecFolderOpened), path))
                                            : failed());
    });
    return result(ExecutionResult::Pending, QString(), path);
}

} // namespace Command
