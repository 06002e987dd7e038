#include "command/BrightnessOverlay.h"
#include "command/CommandExecutor.h"
#include "command/SystemApi.h"
#include "core/ConfigManager.h"
#include "platform/OpenUrl.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace Sim = Platform::SystemActions;
using Command::ParsedCommand;
Q_DECLARE_METATYPE(Command::ParsedCommand)

namespace {
ParsedCommand command(const QString& action, const QVariantMap& params = {}, bool confirm = false, bool admin = false)
{
    ParsedCommand c;
    c.action = action;
    c.params = params;
    c.needsConfirm = confirm;
    c.requiresAdmin = admin;
    c.valid = true;
    return c;
}

QStringList operations()
{
    QStringList ops;
    for (const Sim::SimRecord& r : Sim::simRecords())
        ops.append(r.operation);
    return ops;
}

int cmdLines(const Test::TestProfile& profile)
{
    return profile.logText().count(QStringLiteral("[Cmd]"));
}
} // namespace

// The executor over the sim system layer: what it answers, what it logs and what it asks of the desktop.
class CommandExecutorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    // A pending outcome is waited for.
    ExecutionResult run(const ParsedCommand& c)
    {
        Command::CommandExecutor executor;
        std::optional<ExecutionResult> later;
        connect(&executor, &Command::CommandExecutor::executionFinished, this,
                [&later](const ExecutionResult& r) { later = r; });
        const ExecutionResult now = executor.execute(c);
        if (now.status != ExecutionResult::Pending)
            return now;
        [&later] { QTRY_VERIFY(later.has_value()); }();
        return later.value_or(ExecutionResult{ExecutionResult::Pending, {}, {}});
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        Platform::simSetNoHandler(false);
    }
    void cleanup() { m_profile.reset(); }

    void outcomes_data()
    {
        QTest::addColumn<ParsedCommand>("cmd");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("operation");   // recorded by the sim layer, empty for none

        ParsedCommand invalid = command("lock");
        invalid.valid = false;
        QTest::newRow("invalid") << invalid << 1 << "汪汪？没明白~" << "汪汪？没明白~" << "";
        QTest::newRow("lock, confirm ignored") << command("lock", {}, true) << 0 << "已锁屏，主人再见~" << "电脑已锁屏"
                                               << "lockScreen";
        QTest::newRow("shutdown asks") << command("shutdown", {}, true) << 2 << "需要主人确认~" << "要关机吗，主人？" << "";
        QTest::newRow("shutdown confirmed") << command("shutdown") << 0 << "关机啦，下次见~" << "电脑即将关闭" << "shutdown";
        QTest::newRow("restart asks") << command("restart", {}, true) << 2 << "需要主人确认~" << "要重启吗，主人？" << "";
        QTest::newRow("close_app without app") << command("close_app", {}, true) << 3 << "再说清楚一点嘛~" << "想关闭什么呢？" << "";
        QTest::newRow("close_app asks") << command("close_app", {{"app", "gedit"}}, true) << 2 << "需要主人确认~"
                                        << "要关闭 gedit 吗？" << "";
        QTest::newRow("delete_file asks") << command("delete_file", {{"path", "/tmp/x"}}, true) << 2 << "需要主人确认~"
                                          << "要删除 /tmp/x 吗？" << "";
        QTest::newRow("delete_file without path") << command("delete_file", {}, true) << 3 << "再说清楚一点嘛~"
                                                  << "路径是什么呢？" << "";
        QTest::newRow("cleanup asks") << command("cleanup", {}, true) << 2 << "需要主人确认~" << "要清空回收站和临时文件吗？"
                                      << "";
        QTest::newRow("cleanup confirmed") << command("cleanup") << 0 << "已清理完成~" << "系统缓存已清理" << "cleanup";
        QTest::newRow("volume default 50") << command("volume") << 0 << "音量已调好啦~" << "音量已调好啦~: 50%" << "setVolume";
        QTest::newRow("volume 200 unclamped") << command("volume", {{"level", 200}}) << 0 << "音量已调好啦~"
                                              << "音量已调好啦~: 200%" << "setVolume";
        QTest::newRow("resolution width only") << command("resolution", {{"width", 1920}}) << 1 << "设置失败了呢…"
                                               << "这个格式我看不懂呢…" << "";
        QTest::newRow("resolution") << command("resolution", {{"width", 1280}, {"height", 720}}) << 0 << "分辨率已设置~"
                                    << "分辨率已设置~: 1280x720" << "setResolution";
        QTest::newRow("app empty") << command("app_calc") << 1 << "操作失败了…" << "无法启动" << "";
        QTest::newRow("App_calc unknown") << command("App_calc", {{"app", "计算器"}}) << 1 << "汪汪？没明白~"
                                          << "汪汪？没明白~: App_calc" << "";
        QTest::newRow("tell_riddle unknown") << command("tell_riddle") << 1 << "汪汪？没明白~" << "汪汪？没明白~: tell_riddle"
                                             << "";
        QTest::newRow("screenshot") << command("screenshot") << 0 << "" << "screenshot: OK" << "screenshot";
        QTest::newRow("settings page") << command("display_settings") << 0 << "已打开啦~" << "已打开啦~: 显示设置"
                                       << "displaySettings";
        QTest::newRow("set_time without time") << command("set_time", {}, false, true) << 3 << "再说清楚一点嘛~"
                                               << "时间是什么呢？" << "";
        QTest::newRow("network_connect") << command("network_connect", {{"ssid", "My Home"}}) << 0 << "已连上网络啦~"
                                         << "已连上网络啦~: My Home" << "networkConnect";
        QTest::newRow("what_name default") << command("what_name") << 0 << "我叫栗墩墩~" << "栗墩墩" << "";
    }
    void outcomes()
    {
        QFETCH(ParsedCommand, cmd);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QString, operation);
        const ExecutionResult r = run(cmd);
        QCOMPARE(r.status, status);
        QCOMPARE(r.message, message);
        QCOMPARE(r.detail, detail);
        if (operation.isEmpty())
            QCOMPARE(operations(), QStringList());
        else
            QCOMPARE(operations().last(), operation);
    }

    void logLines()
    {
        ParsedCommand invalid = command("set_time", {{"time", "09:30"}}, false, true);
        invalid.valid = false;
        run(invalid);
        QCOMPARE(cmdLines(*m_profile), 0);

        const ExecutionResult timeSet = run(command("set_time", {{"time", "09:30"}}, false, true));
        QCOMPARE(timeSet.detail, QStringLiteral("时间已设置~: 09:30"));
        QVERIFY(m_profile->logText().contains(QStringLiteral("[Cmd] 这个需要管理员权限呢…: set_time")));
        QCOMPARE(operations(), QStringList{"call"});
        QCOMPARE(Sim::simRecords().at(0).arguments,
                 (QStringList{"set-time", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30:00")}));

        run(command("tell_riddle"));
        QCOMPARE(cmdLines(*m_profile), 2);
        QVERIFY(m_profile->logText().contains(QStringLiteral("[Cmd] 汪汪？没明白~: tell_riddle")));
    }

    void brightnessSteps()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        api->setBrightness(95);
        ExecutionResult r = run(command("brightness_up"));
        QCOMPARE(r.message, QStringLiteral("亮度增加"));
        QCOMPARE(r.detail, QStringLiteral("亮度增加: 100%"));
        QCOMPARE(api->getBrightness(), 100);
        api->setBrightness(5);
        r = run(command("brightness_down"));
        QCOMPARE(r.detail, QStringLiteral("亮度减少: 0%"));
        QCOMPARE(BrightnessOverlay::instance()->level(), 0);
        api->setBrightness(100);
    }

    // No compositing manager to show the dimming window and no xrandr to dim the outputs.
    void brightnessWithNoWayToDim()
    {
        Sim::SimDesktop desktop;
        desktop.composites = false;
        desktop.missingPrograms = QStringList{QStringLiteral("xrandr")};
        Sim::simSetDesktop(desktop);
        for (const char* action : {"brightness_up", "brightness_down"}) {
            const ExecutionResult r = run(command(action));
            QCOMPARE(r.status, 1);
            QCOMPARE(r.message, QStringLiteral("调整失败了呢…"));
            QCOMPARE(r.detail, QStringLiteral("无法调整屏幕亮度"));
        }
        QCOMPARE(BrightnessOverlay::instance()->level(), 100);
        Sim::simSetDesktop(Sim::SimDesktop{});
    }

    void sites()
    {
        ExecutionResult r = run(command("open_site", {{"url", "https://example.org/"}}));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.message, QStringLiteral("已打开网站~"));
        QCOMPARE(r.detail, QString());
        QCOMPARE(Platform::simOpenedUrls().last(), QStringLiteral("https://example.org/"));

        const int opened = Platform::simOpenedUrls().size();
        r = run(command("open_site", {{"url", ""}, {"site", "x"}}));
        QCOMPARE(r.status, 1);
        QCOMPARE(r.detail, QStringLiteral("无法启动"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened);

        Platform::simSetNoHandler(true);
        r = run(command("open_site", {{"url", "https://example.org/"}, {"site", "例子"}}));
        QCOMPARE(r.status, 1);
        QCOMPARE(r.message, QStringLiteral("操作失败了…"));
    }

    void folderDefaultsToHome()
    {
        const ExecutionResult r = run(command("open_folder"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.detail, QStringLiteral("已打开文件夹~: ") + QDir::homePath());
        QCOMPARE(Sim::simRecords().last().arguments, QStringList{QDir::homePath()});
        QCOMPARE(run(command("open_folder", QVariantMap{{"path", QString(m_profile->root() + "/missing")}})).detail,
                 QStringLiteral("无法打开指定文件夹"));
    }

    // The opener's exit decides, heard without waiting; the program's own entry is never the opener.
    void folderOpenerThatFailsSaysSo_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("the opener fails") << QStringList{"xdg-open"} << "org.gnome.Nautilus.desktop"
                                          << QStringList{"xdg-mime", "xdg-open"};
        QTest::newRow("no file manager: our own entry") << QStringList{} << "mossbell-addapp.desktop"
                                                        << QStringList{"xdg-mime"};
    }
    void folderOpenerThatFailsSaysSo()
    {
        QFETCH(QStringList, failing);
        QFETCH(QString, handler);
        QFETCH(QStringList, started);
        Sim::SimDesktop desktop;
        desktop.failingPrograms = failing;
        desktop.folderHandler = handler;
        Sim::simSetDesktop(desktop);
        Command::CommandExecutor executor;
        std::optional<ExecutionResult> later;
        connect(&executor, &Command::CommandExecutor::executionFinished, this,
                [&later](const ExecutionResult& r) { later = r; });
        QCOMPARE(executor.execute(command("open_folder")).status, int(ExecutionResult::Pending));
        QVERIFY(!later);
        QTRY_VERIFY(later.has_value());
        QCOMPARE(later->status, int(ExecutionResult::Failed));
        QCOMPARE(later->message, QStringLiteral("打不开呢…"));
        QStringList programs;
        for (const Sim::SimRecord& record : Sim::simRecords())
            programs.append(record.program);
        QCOMPARE(programs, started);
    }

    // "~" and bare names mean the home folder, not the folder the program started in: the question,
    // the call and the result carry the same absolute path.
    void typedPathsLiveInTheHomeFolder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inHome");
        QTest::newRow("delete ~/") << "delete_file" << "~/x.txt" << "/x.txt";
        QTest::newRow("delete a bare name") << "delete_file" << "x.txt" << "/x.txt";
        QTest::newRow("delete a relative path") << "delete_file" << "notes/../x.txt" << "/x.txt";
        QTest::newRow("create ~/") << "create_file" << "~/new.txt" << "/new.txt";
        QTest::newRow("create a bare name") << "create_file" << "new.txt" << "/new.txt";
        QTest::newRow("folder ~") << "open_folder" << "~" << "";
        QTest::newRow("folder left out") << "open_folder" << "" << "";
        QTest::newRow("folder by name") << "open_folder" << "notes" << "/notes";
    }
    void typedPathsLiveInTheHomeFolder()
    {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, inHome);
        const QString path = QDir::homePath() + inHome;
        QVERIFY(QDir::home().mkpath(QStringLiteral("notes")) && QDir::home().mkpath(QStringLiteral("elsewhere")));
        const QString started = QDir::currentPath();
        QDir::setCurrent(QDir::homePath() + QStringLiteral("/elsewhere"));
        const QVariantMap params{{"path", typed}};
        if (action == QLatin1String("delete_file")) {
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            QCOMPARE(run(command(action, params, true)).detail, QStringLiteral("要删除 %1 吗？").arg(path));
            QVERIFY(QFile::exists(path));
            QCOMPARE(run(command(action, params)).detail, QStringLiteral("文件已删除~: ") + path);
            QVERIFY(!QFile::exists(path));
        } else if (action == QLatin1String("create_file")) {
            QCOMPARE(run(command(action, params)).detail, QStringLiteral("文件已创建~: ") + path);
            QVERIFY(QFile::exists(path));
        } else {
            QCOMPARE(run(command(action, params)).detail, QStringLiteral("已打开文件夹~: ") + path);
            QCOMPARE(Sim::simRecords().last().arguments, QStringList{path});
        }
        QDir::setCurrent(started);
    }

    void timeAndName()
    {
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(7, 8, 9)));
        const ExecutionResult now = run(command("get_time"));
        QCOMPARE(now.message, QStringLiteral("现在是 2026-05-01 07:08:09"));
        QCOMPARE(now.detail, QStringLiteral("2026-05-01 07:08:09"));
        Core::ConfigManager::instance()->setPetName(QStringLiteral("小白"));
        const ExecutionResult name = run(command("what_name"));
        QCOMPARE(name.message, QStringLiteral("我叫小白~"));
        QCOMPARE(name.detail, QStringLiteral("小白"));
    }
};

MB_TEST_MAIN(CommandExecutorTest)
#include "CommandExecutorTest.moc"
