#include "command/SystemApi.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/SystemActions.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <optional>

namespace Sim = Platform::SystemActions;
using Sim::SimDesktop;
using Sim::SimRecord;

namespace {
const QString OK = QStringLiteral("OK");

void writeFile(const QString& path, const QByteArray& bytes = "x", bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The started program and its arguments, the program first; empty when nothing started.
QStringList started()
{
    const QList<SimRecord> records = Sim::simRecords();
    if (records.isEmpty())
        return {};
    return QStringList{records.last().program} + records.last().arguments;
}
} // namespace

class SystemApiOpeningTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Sim::simSetDesktop(SimDesktop{});
        Sim::simClearRecords();
    }

    void openApp_data()
    {
        QTest::addColumn<QString>("target");        // "$ROOT" stands for the profile folder
        QTest::addColumn<QStringList>("missing");   // programs not installed
        QTest::addColumn<QStringList>("started");   // empty: nothing starts and the answer is empty
        QTest::newRow("calculator") << "计算器" << QStringList{"gnome-calculator"} << QStringList{"kcalc"};
        QTest::newRow("only the plain X calculator")
            << "计算器" << QStringList{"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk"}
            << QStringList{"xcalc"};
        QTest::newRow("no calculator")
            << "计算器" << QStringList{"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}
            << QStringList{};
        QTest::newRow("no counterpart") << "Internet选项" << QStringList{} << QStringList{};
        QTest::newRow("services") << "服务" << QStringList{} << QStringList{};
        QTest::newRow("console") << "cmd" << QStringList{"x-terminal-emulator"} << QStringList{"gnome-terminal"};
        QTest::newRow("home folder") << "资源管理器" << QStringList{} << QStringList{"xdg-open", "$ROOT"};
        QTest::newRow("browser") << "浏览器" << QStringList{} << QStringList{"xdg-open", "https://search.example/"};
        QTest::newRow("display") << "显示设置" << QStringList{} << QStringList{"gnome-control-center", "display"};
        QTest::newRow("table is exact") << "internet选项" << QStringList{"internet选项"} << QStringList{};
        QTest::newRow("desktop entry, capital suffix") << "$ROOT/apps/Tool.DESKTOP" << QStringList{}
                                                       << QStringList{"gio", "launch", "$ROOT/apps/Tool.DESKTOP"};
        QTest::newRow("script") << "~/bin/run me.sh" << QStringList{} << QStringList{"$ROOT/bin/run me.sh"};
        QTest::newRow("text file") << "$ROOT/notes.txt" << QStringList{} << QStringList{"xdg-open", "$ROOT/notes.txt"};
        QTest::newRow("plain script") << "$ROOT/bin/plain.sh" << QStringList{}
                                      << QStringList{"xdg-open", "$ROOT/bin/plain.sh"};
        QTest::newRow("folder") << "~/bin" << QStringList{} << QStringList{"xdg-open", "$ROOT/bin"};
        QTest::newRow("missing path") << "$ROOT/gone.txt" << QStringList{} << QStringList{};
        QTest::newRow("address") << "https://example.org/page" << QStringList{}
                                 << QStringList{"xdg-open", "https://example.org/page"};
        QTest::newRow("program with an address") << "firefox HTTPS://example.org" << QStringList{}
                                                 << QStringList{"xdg-open", "HTTPS://example.org"};
        QTest::newRow("program with arguments") << "gedit  a.txt b.txt" << QStringList{}
                                                << QStringList{"gedit", "a.txt", "b.txt"};
        QTest::newRow("two addresses") << "firefox https://a.org https://b.org" << QStringList{}
                                       << QStringList{"firefox", "https://a.org", "https://b.org"};
        QTest::newRow("unknown program") << "mb-unknown --x" << QStringList{"mb-unknown"} << QStringList{};
        QTest::newRow("a name the table lacks") << "PowerShell" << QStringList{"PowerShell"} << QStringList{};
    }
    void openApp()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, started);
        Test::TestProfile profile;
        Core::ConfigManager::instance()->write(Core::Keys::searchBase, QStringLiteral("https://search.example//"));
        writeFile(profile.root() + QStringLiteral("/apps/Tool.DESKTOP"), "[Desktop Entry]\n", true);
        writeFile(profile.root() + QStringLiteral("/bin/run me.sh"), "#!/bin/sh\n", true);
        writeFile(profile.root() + QStringLiteral("/bin/plain.sh"), "#!/bin/sh\n");
        writeFile(profile.root() + QStringLiteral("/notes.txt"));
        SimDesktop desktop;
        desktop.missingPrograms = missing;
        Sim::simSetDesktop(desktop);
        Sim::simClearRecords();

        const QString answer = MCP::SystemApi::instance()->openApp(target.replace(QLatin1String("$ROOT"), profile.root()));
        started.replaceInStrings(QStringLiteral("$ROOT"), profile.root());
        QCOMPARE(answer, started.isEmpty() ? QString() : OK);
        QCOMPARE(::started(), started);
        for (const SimRecord& r : Sim::simRecords())
            QVERIFY(!r.waited);
    }

    // Nothing to start: the log names every program looked for, once each.
    void namesWhatItLookedFor()
    {
        QStringList warnings;
        const Logger::Observer previous =
            Logger::instance().setObserver([&warnings](int, const QString& category, const QString& text) {
                if (category == LogCategory::Cmd)
                    warnings << text;
            });
        SimDesktop bare;
        for (const Sim::Launch& launch : Sim::candidates(Sim::Program::SoundSettings))
            bare.missingPrograms << launch.program;
        Sim::simSetDesktop(bare);
        QCOMPARE(MCP::SystemApi::instance()->openMicrophoneSettings(), QString());
        Logger::instance().setObserver(previous);
        QCOMPARE(warnings, QStringList{"microphone: none of these is installed: gnome-control-center, pavucontrol, "
                                       "pavucontrol-qt, mate-volume-control"});
    }

    void settingsPages()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const struct
        {
            std::function<QString()> open;
            QStringList started;
        } pages[] = {
            {[api] { return api->openDateTimeSettings(); }, {"gnome-control-center", "datetime"}},
            {[api] { return api->openDisplaySettings(); }, {"gnome-control-center", "display"}},
            {[api] { return api->openMicrophoneSettings(); }, {"gnome-control-center", "sound"}},
            {[api] { return api->openSystemProperties(); }, {"gnome-control-center", "info-overview"}},
            {[api] { return api->openDiskManagement(); }, {"gnome-disks"}},
            {[api] { return api->openFirewall(); }, {"gufw"}},
            {[api] { return api->openUninstallPrograms(); }, {"gnome-software"}},
            {[api] { return api->openScreenKeyboard(); }, {"onboard"}},
            {[api] { return api->openWindowsSettings(); }, {"gnome-control-center"}},
            {[api] { return api->takeScreenshot(); }, {"gnome-screenshot", "-a"}},
        };
        for (const auto& page : pages) {
            Sim::simClearRecords();
            QCOMPARE(page.open(), OK);
            QCOMPARE(started(), page.started);
        }
        // Without a counterpart, or with nothing installed: empty, also where only the start was wanted.
        SimDesktop bare;
        for (int program = int(Sim::Program::Calculator); program <= int(Sim::Program::Magnifier); ++program) {
            for (const Sim::Launch& launch : Sim::candidates(Sim::Program(program)))
                bare.missingPrograms << launch.program;
        }
        Sim::simSetDesktop(bare);
        Sim::simClearRecords();
        for (const auto& page : pages)
            QCOMPARE(page.open(), QString());
        QCOMPARE(api->openEnvironmentVariables(), QString());
        QCOMPARE(api->openPerformanceOptions(), QString());
        QVERIFY(Sim::simRecords().isEmpty());
        // The microphone settings fall back to the mixer.
        bare.missingPrograms.removeAll(QStringLiteral("pavucontrol"));
        Sim::simSetDesktop(bare);
        QCOMPARE(api->openMicrophoneSettings(), OK);
        QCOMPARE(started(), QStringList{"pavucontrol"});
    }

    void openFolder()
    {
        Test::TestProfile profile;
        MCP::SystemApi* api = MCP::SystemApi::instance();
        QDir().mkpath(profile.root() + QStringLiteral("/Work"));
        const struct
        {
            const char* path;
            QString opened;
        } cases[] = {
            {"C:\\", profile.root()},
            {"~", profile.root()},
            {"~/Work", profile.root() + QStringLiteral("/Work")},
            {"~/Missing", QString()},
            {"", QString()},
        };
        for (const auto& c : cases) {
            Sim::simClearRecords();
            std::optional<bool> opened;
            api->openFolder(QString::fromUtf8(c.path), [&opened](bool ok) { opened = ok; });
            QTRY_VERIFY(opened.has_value());
            QCOMPARE(*opened, !c.opened.isEmpty());
            QCOMPARE(started(), c.opened.isEmpty() ? QStringList() : (QStringList{"xdg-open", c.opened}));
        }
    }

    void createFile()
    {
        Test::TestProfile profile;
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const QString existing = profile.root() + QStringLiteral("/kept.txt");
        writeFile(existing, "keep me");
        QCOMPARE(api->createFile(existing), QString());
        QFile kept(existing);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        QCOMPARE(api->createFile(profile.root()), QString());
        // A dangling link is not followed to make its target.
        QVERIFY(QFile::link(profile.root() + QStringLiteral("/nowhere"), profile.root() + QStringLiteral("/dangling")));
        QCOMPARE(api->createFile(profile.root() + QStringLiteral("/dangling")), QString());
        QVERIFY(!QFileInfo::exists(profile.root() + QStringLiteral("/nowhere")));

        const QString fresh = profile.root() + QStringLiteral("/new.txt");
        QCOMPARE(api->createFile(fresh), OK);
        QVERIFY(QFileInfo(fresh).isFile());
        QCOMPARE(QFileInfo(fresh).size(), 0);
        QCOMPARE(api->createFile(profile.root() + QStringLiteral("/no/such/folder/a.txt")), QString());
    }

    void deleteFile()
    {
        Test::TestProfile profile;
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const QString root = profile.root();
        const QString target = root + QStringLiteral("/target");
        writeFile(target + QStringLiteral("/inner.txt"));
        QVERIFY(QFile::link(target, root + QStringLiteral("/link")));
        const QString tree = root + QStringLiteral("/tree");
        writeFile(tree + QStringLiteral("/a/b/c.txt"));
        writeFile(tree + QStringLiteral("/.hidden"));
        QVERIFY(QFile::link(target, tree + QStringLiteral("/a/inner-link")));

        for (const QString& refused : QStringList{QString(), QStringLiteral("/"), QStringLiteral("//"), root, root + QStringLiteral("/"),
                                       root + QStringLiteral("/tree/.."), QFileInfo(root).absolutePath(),
                                       root + QStringLiteral("/missing")})
            QCOMPARE(api->deleteFile(refused), QString());
        QVERIFY(QFileInfo(tree).isDir());

        // A link goes as a link, also when written as a folder.
        QCOMPARE(api->deleteFile(root + QStringLiteral("/link/")), OK);
        QVERIFY(!QFileInfo(root + QStringLiteral("/link")).isSymLink());
        QVERIFY(QFileInfo(target + QStringLiteral("/inner.txt")).isFile());

        QCOMPARE(api->deleteFile(tree), OK);
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFileInfo(target + QStringLiteral("/inner.txt")).isFile());
        QCOMPARE(api->deleteFile(target + QStringLiteral("/inner.txt")), OK);
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/inner.txt")));
    }

    void clearDesktop()
    {
        Test::TestProfile profile;
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QCOMPARE(desktop, profile.root() + QStringLiteral("/Desktop"));
        QCOMPARE(api->clearDesktop(), OK);   // empty, and the store is made
        const QString store = desktop + QStringLiteral("/OldIcons");
        QVERIFY(QFileInfo(store).isDir());

        writeFile(desktop + QStringLiteral("/a.txt"), "new a");
        writeFile(desktop + QStringLiteral("/Photos/p.png"));
        QVERIFY(QFile::link(QStringLiteral("/nowhere"), desktop + QStringLiteral("/dangling")));
        writeFile(store + QStringLiteral("/a.txt"), "old a");
        QCOMPARE(api->clearDesktop(), OK);
        QCOMPARE(QDir(desktop).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"OldIcons"});
        QStringList stored = QDir(store).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        stored.sort();
        QCOMPARE(stored, (QStringList{"Photos", "a (2).txt", "a.txt", "dangling"}));
        QFile old(store + QStringLiteral("/a.txt"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old a"));
        QVERIFY(QFileInfo(store + QStringLiteral("/Photos/p.png")).isFile());

        // A name that cannot take a number: the rest moves, the answer is empty.
        const QString longName = QString(255, QLatin1Char('n'));
        writeFile(store + QLatin1Char('/') + longName);
        writeFile(desktop + QLatin1Char('/') + longName);
        writeFile(desktop + QStringLiteral("/b.txt"));
        QCOMPARE(api->clearDesktop(), QString());
        QVERIFY(QFileInfo::exists(desktop + QLatin1Char('/') + longName));
        QVERIFY(QFileInfo::exists(store + QStringLiteral("/b.txt")));

        // The store cannot be made.
        QVERIFY(QDir(store).removeRecursively());
        writeFile(store);
        QCOMPARE(api->clearDesktop(), QString());
    }

    void desktopIsHome()
    {
        Test::TestProfile profile;
        writeFile(profile.root() + QStringLiteral("/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/\"\n");
        writeFile(profile.root() + QStringLiteral("/keep.txt"));
        QCOMPARE(MCP::SystemApi::instance()->clearDesktop(), QString());
        QVERIFY(QFileInfo::exists(profile.root() + QStringLiteral("/keep.txt")));
        QVERIFY(!QFileInfo::exists(profile.root() + QStringLiteral("/OldIcons")));
    }

    void desktopActions()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        QCOMPARE(api->showDesktop(), OK);
        QCOMPARE(api->runCleanup(), OK);
        QCOMPARE(api->arrangeDesktop(), QString());
        const QList<SimRecord> records = Sim::simRecords();
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.at(0).operation, QStringLiteral("showDesktop"));
        QCOMPARE(records.at(1).operation, QStringLiteral("cleanup"));
        QCOMPARE(QStringList{records.at(2).program} + records.at(2).arguments, (QStringList{"resolvectl", "flush-caches"}));
        QCOMPARE(QStringList{records.at(3).program} + records.at(3).arguments, (QStringList{"gio", "trash", "--empty"}));
    }

    void processesAndNetwork()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        SimDesktop desktop;
        desktop.runningPrograms = QStringList{"it's"};
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->closeApp(QStringLiteral("it's")), OK);
        QCOMPARE(api->closeApp(QStringLiteral("it's")), QString());
        QCOMPARE(api->closeApp(QString()), QString());

        Sim::simClearRecords();
        QCOMPARE(api->connectNetwork(QStringLiteral("My Home; rm -rf ~")), OK);
        QCOMPARE(started(), (QStringList{"nmcli", "device", "wifi", "connect", "My Home; rm -rf ~"}));
        QCOMPARE(api->disconnectNetwork(), OK);
        QCOMPARE(started(), (QStringList{"nmcli", "device", "disconnect", "wlan0"}));
        for (const SimRecord& r : Sim::simRecords())
            QVERIFY(r.waited);
        desktop.wifiDevices.clear();
        desktop.wifiJoins = false;
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->connectNetwork(QStringLiteral("Cafe")), QString());
        QCOMPARE(api->disconnectNetwork(), QString());
        QCOMPARE(api->connectNetwork(QString()), QString());

        Sim::simClearRecords();
        QCOMPARE(api->bluetoothOn(), OK);
        QCOMPARE(started(), (QStringList{"bluetoothctl", "power", "on"}));
        desktop.missingPrograms = QStringList{"bluetoothctl", "rfkill"};
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->bluetoothOff(), OK);
        desktop.missingPrograms = QStringList{"bluetoothctl"};
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->bluetoothOff(), OK);
        QCOMPARE(started(), (QStringList{"rfkill", "block", "bluetooth"}));
    }

    void wifiDeviceListing()
    {
        QCOMPARE(Sim::parseFirstWifiDevice(QStringLiteral("lo:loopback\nenp3s0:ethernet\nwlp2s0:wifi\nwlan1:wifi\n")),
                 QStringLiteral("wlp2s0"));
        QCOMPARE(Sim::parseFirstWifiDevice(QStringLiteral("odd\\:name:wifi\n")), QStringLiteral("odd:name"));
        QCOMPARE(Sim::parseFirstWifiDevice(QStringLiteral("p2p-dev-wlan0:wifi-p2p\neth0:ethernet\n")), QString());
    }

    void systemTime()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const QDate today(2026, 3, 4);
        const struct
        {
            const char* text;
            QDateTime at;
        } cases[] = {
            {"2026-05-01 10:20", QDateTime(QDate(2026, 5, 1), QTime(10, 20))},
            {" 2026/05/01 10:20:30 ", QDateTime(QDate(2026, 5, 1), QTime(10, 20, 30))},
            {"07:05", QDateTime(today, QTime(7, 5))},
            {"23:59:59", QDateTime(today, QTime(23, 59, 59))},
            {"明天", {}},
            {"25:00", {}},
            {"2026-02-30 10:00", {}},
            {"10:00'; date", {}},
        };
        for (const auto& c : cases)
            QCOMPARE(MCP::SystemApi::parseSystemTime(QString::fromUtf8(c.text), today), c.at);

        QCOMPARE(api->setSystemTime(QStringLiteral("明天")), QString());
        QVERIFY(Sim::simRecords().isEmpty());
        QCOMPARE(api->setSystemTime(QStringLiteral("2026-05-01 10:20")), QStringLiteral("2026-05-01 10:20:00"));
        QCOMPARE(started(), (QStringList{"timedatectl", "set-time", "2026-05-01 10:20:00"}));
        SimDesktop refused;
        refused.missingPrograms = QStringList{"timedatectl"};
        Sim::simSetDesktop(refused);
        QCOMPARE(api->setSystemTime(QStringLiteral("2026-05-01 10:20")), QString());
    }
};

MB_TEST_MAIN(SystemApiOpeningTest)
#include "SystemApiOpeningTest.moc"
