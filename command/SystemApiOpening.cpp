#include "command/SystemApi.h"

#include "command/CameraWindow.h"
#include "core/ConfigManager.h"
#include "platform/SystemActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

namespace MCP {

namespace Actions = Platform::SystemActions;
using Actions::Program;

namespace {
const QString& opening()
{
    static const QString operation = QStringLiteral("openApp");
    return operation;
}

// What a name of the launcher stands for on this desktop.
struct LauncherEntry
{
    enum Kind { Counterpart, HomeFolder, SearchHome, Nothing };
    Kind kind = Nothing;
    Program program = Program::Calculator;
};

// Filled on first use, compared exactly (case-sensitive, untrimmed).
const QHash<QString, LauncherEntry>& launcherTable()
{
    static const QHash<QString, LauncherEntry> table = [] {
        QHash<QString, LauncherEntry> t;
        const auto add = [&t](std::initializer_list<const char*> names, LauncherEntry entry) {
            for (const char* name : names)
                t.insert(QString::fromUtf8(name), entry);
        };
        const auto to = [](Program p) { return LauncherEntry{LauncherEntry::Counterpart, p}; };
        const LauncherEntry none{LauncherEntry::Nothing, Program::Calculator};
        add({"计算器"}, to(Program::Calculator));
        add({"记事本"}, to(Program::TextEditor));
        add({"画图"}, to(Program::Paint));
        add({"任务管理器"}, to(Program::TaskManager));
        add({"控制面板"}, to(Program::ControlPanel));
        add({"命令提示符", "cmd"}, to(Program::Terminal));
        add({"资源管理器"}, {LauncherEntry::HomeFolder, Program::Calculator});
        add({"浏览器"}, {LauncherEntry::SearchHome, Program::Calculator});
        add({"截图工具"}, to(Program::ScreenClip));
        add({"写字板"}, to(Program::WordProcessor));
        add({"防火墙", "防火墙设置"}, to(Program::Firewall));
        add({"设备管理器"}, none);
        add({"网络设置", "网络连接"}, to(Program::NetworkSettings));
        add({"远程桌面", "远程桌面连接", "远程连接"}, to(Program::RemoteDesktop));
        add({"打印机"}, to(Program::Printers));
        add({"鼠标设置", "鼠标属性", "鼠标"}, to(Program::MouseSettings));
        add({"日期时间", "日期和时间", "时间和日期"}, to(Program::DateTimeSettings));
        add({"卸载程序", "卸载软件", "添加删除程序"}, to(Program::SoftwareCentre));
        add({"系统属性", "本机信息"}, to(Program::SystemInfo));
        add({"磁盘管理", "硬盘管理", "磁盘管理器"}, to(Program::Disks));
        add({"服务管理器", "服务管理", "系统服务", "服务"}, none);
        add({"显示设置", "屏幕设置", "显示器设置"}, to(Program::DisplaySettings));
        add({"浏览器设置", "Internet选项"}, none);
        add({"屏幕键盘", "虚拟键盘"}, to(Program::ScreenKeyboard));
        add({"放大镜", "屏幕放大", "放大器"}, to(Program::Magnifier));
        add({"系统性能", "性能选项", "性能设置"}, none);
        return t;
    }();
    return table;
}

bool isWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool isLocalPath(const QString& text)
{
    return text.startsWith(QLatin1Char('/')) || text == QLatin1String("~") || text.startsWith(QLatin1String("~/"));
}

QString searchHomePage()
{
    QString base = Core::ConfigManager::instance()->read(Core::Keys::searchBase).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/');
}
} // namespace

QString SystemApi::openApp(const QString& target)
{
    const auto entry = launcherTable().constFind(target);
    if (entry != launcherTable().cend()) {
        switch (entry->kind) {
        case LauncherEntry::Counterpart:
            return answer(Actions::open(opening(), entry->program));
        case LauncherEntry::HomeFolder:
            return answer(Actions::openWithHandler(opening(), QDir::homePath()));
        case LauncherEntry::SearchHome:
            return answer(Actions::openWithHandler(opening(), searchHomePage()));
        case LauncherEntry::Nothing:
            return {};
        }
    }
    if (isLocalPath(target))
        return answer(Actions::openPath(opening(), expandHome(target)));
    if (isWebAddress(target))
        return answer(Actions::openWithHandler(opening(), target));
    QStringList arguments = target.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (arguments.isEmpty())
        return {};
    const QString program = arguments.takeFirst();
    if (arguments.size() == 1 && isWebAddress(arguments.first()))
        return answer(Actions::openWithHandler(opening(), arguments.first()));
    return answer(Actions::installed(program) && Actions::startDetached(opening(), program, arguments));
}

QString SystemApi::expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    return path.startsWith(QLatin1String("~/")) ? QDir::homePath() + path.mid(1) : path;
}

void SystemApi::openFolder(const QString& path, std::function<void(bool opened)> done)
{
    const QString folder = path == QLatin1String("C:\\") ? QDir::homePath() : expandHome(path);
    if (!QFileInfo(folder).isDir()) {
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    Actions::openFolder(QStringLiteral("openFolder"), folder, std::move(done));
}

QString SystemApi::takeScreenshot()
{
    return answer(Actions::open(QStringLiteral("screenshot"), Program::ScreenClip));
}

QString SystemApi::openCamera()
{
    CameraWindow::instance()->showAndStart();
    return answer(true);
}

QString SystemApi::showDesktop()
{
    Actions::showDesktop();
    return answer(true);
}

QString SystemApi::arrangeDesktop()
{
    // The arranging program lies outside this system; none ships, so this finds nothing to start.
    const QFileInfo program(QCoreApplication::applicationDirPath() + QStringLiteral("/mossbell-arrange-desktop"));
    return answer(program.isFile() && program.isExecutable()
                  && Actions::startDetached(QStringLiteral("arrangeDesktop"), program.filePath(), {}));
}

QString SystemApi::runCleanup()
{
    Actions::cleanUp();
    return answer(true);
}

QString SystemApi::openDateTimeSettings()
{
    return answer(Actions::open(QStringLiteral("datetimeSettings"), Program::DateTimeSettings));
}

QString SystemApi::openDiskManagement()
{
    return answer(Actions::open(QStringLiteral("diskManagement"), Program::Disks));
}

QString SystemApi::openDisplaySettings()
{
    return answer(Actions::open(QStringLiteral("displaySettings"), Program::DisplaySettings));
}

QString SystemApi::openEnvironmentVariables()
{
    return {};
}

QString SystemApi::openFirewall()
{
    return answer(Actions::open(QStringLiteral("firewall"), Program::Firewall));
}

QString SystemApi::openMicrophoneSettings()
{
    return answer(Actions::open(QStringLiteral("microphone"), Program::SoundSettings));
}

QString SystemApi::openPerformanceOptions()
{
    return {};
}

QString SystemApi::openScreenKeyboard()
{
    return answer(Actions::open(QStringLiteral("screenKeyboard"), Program::ScreenKeyboard));
}

QString SystemApi::openSystemProperties()
{
    return answer(Actions::open(QStringLiteral("systemProperties"), Program::SystemInfo));
}

QString SystemApi::openUninstallPrograms()
{
    return answer(Actions::open(QStringLiteral("uninstallPrograms"), Program::SoftwareCentre));
}

QString SystemApi::openWindowsSettings()
{
    return answer(Actions::open(QStringLiteral("windowsSettings"), Program::ControlPanel));
}

} // namespace MCP
