#include "command/BrightnessOverlay.h"
#include "command/SystemApi.h"
#include "platform/SystemActions.h"
#include "tests/support/TestProfile.h"

using Platform::SystemActions::SimDesktop;
using Platform::SystemActions::SimRecord;
namespace Sim = Platform::SystemActions;

Q_DECLARE_METATYPE(QList<SimRecord>)

namespace {
const QString OK = QStringLiteral("OK");

SimRecord started(const char* operation, const char* program, const QStringList& arguments)
{
    return {QString::fromLatin1(operation), QString::fromLatin1(program), arguments, false};
}
SimRecord waited(const char* operation, const char* program, const QStringList& arguments)
{
    return {QString::fromLatin1(operation), QString::fromLatin1(program), arguments, true};
}
} // namespace

class SystemApiTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Sim::simSetDesktop(SimDesktop{});
        Sim::simClearRecords();
    }

    // Before anything has set a level.
    void brightnessStartsFull() { QCOMPARE(MCP::SystemApi::instance()->getBrightness(), 100); }

    void recordsArgumentLists_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<SimRecord>>("records");
        const QString sink = QStringLiteral("@DEFAULT_SINK@");
        QTest::newRow("lock") << "lockScreen" << QList<SimRecord>{started("lockScreen", "loginctl", {"lock-session"})};
        QTest::newRow("switch user") << "switchUser"
                                     << QList<SimRecord>{started("switchUser", "dm-tool", {"switch-to-greeter"})};
        QTest::newRow("hibernate") << "hibernate" << QList<SimRecord>{started("hibernate", "systemctl", {"hibernate"})};
        QTest::newRow("sleep") << "sleep" << QList<SimRecord>{started("sleep", "systemctl", {"suspend"})};
        QTest::newRow("shutdown") << "shutdown" << QList<SimRecord>{started("shutdown", "systemctl", {"poweroff"})};
        QTest::newRow("restart") << "restart" << QList<SimRecord>{started("restart", "systemctl", {"reboot"})};
        QTest::newRow("set volume") << "setVolume"
                                    << QList<SimRecord>{waited("setVolume", "pactl", {"set-sink-volume", sink, "30%"})};
        QTest::newRow("volume up") << "volumeUp"
                                   << QList<SimRecord>{waited("volumeUp", "pactl", {"get-sink-volume", sink}),
                                                       waited("volumeUp", "pactl", {"set-sink-volume", sink, "60%"})};
        QTest::newRow("volume down") << "volumeDown"
                                     << QList<SimRecord>{waited("volumeDown", "pactl", {"get-sink-volume", sink}),
                                                         waited("volumeDown", "pactl", {"set-sink-volume", sink, "40%"})};
        QTest::newRow("mute") << "toggleMute"
                              << QList<SimRecord>{waited("toggleMute", "pactl", {"set-sink-mute", sink, "toggle"})};
        QTest::newRow("resolution") << "setResolution"
                                    << QList<SimRecord>{waited("setResolution", "xrandr", {"--query"}),
                                                        waited("setResolution", "xrandr",
                                                               {"--output", "eDP-1", "--mode", "1280x720"})};
    }
    void recordsArgumentLists()
    {
        QFETCH(QString, operation);
        QFETCH(QList<SimRecord>, records);
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const QMap<QString, std::function<QString()>> calls{
            {"lockScreen", [api] { return api->lockScreen(); }},
            {"switchUser", [api] { return api->switchUser(); }},
            {"hibernate", [api] { return api->hibernate(); }},
            {"sleep", [api] { return api->sleep(); }},
            {"shutdown", [api] { return api->shutdown(); }},
            {"restart", [api] { return api->restart(); }},
            {"setVolume", [api] { return api->setVolume(30); }},
            {"volumeUp", [api] { return api->volumeUp(); }},
            {"volumeDown", [api] { return api->volumeDown(); }},
            {"toggleMute", [api] { return api->toggleMute(); }},
            {"setResolution", [api] { return api->setResolution(1280, 720); }},
        };
        QCOMPARE(calls.value(operation)(), OK);
        const QList<SimRecord> got = Sim::simRecords();
        QCOMPARE(got.size(), records.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got.at(i).operation, records.at(i).operation);
            QCOMPARE(got.at(i).program, records.at(i).program);
            QCOMPARE(got.at(i).arguments, records.at(i).arguments);
            QCOMPARE(got.at(i).waited, records.at(i).waited);
            for (const char* shell : {"sh", "bash", "dash", "zsh", "env", "powershell.exe", "cmd.exe"})
                QVERIFY(got.at(i).program != QLatin1String(shell));
            QVERIFY(!got.at(i).arguments.contains(QStringLiteral("-c")));
        }
    }

    void volumeLevels()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        const struct
        {
            int start;
            std::function<QString()> call;
            int end;
        } cases[] = {
            {50, [api] { return api->setVolume(150); }, 100},
            {50, [api] { return api->setVolume(-5); }, 0},
            {95, [api] { return api->volumeUp(); }, 100},
            {5, [api] { return api->volumeDown(); }, 0},
            {0, [api] { return api->volumeDown(); }, 0},
            {130, [api] { return api->volumeUp(); }, 100},
        };
        for (const auto& c : cases) {
            SimDesktop desktop;
            desktop.volume = c.start;
            Sim::simSetDesktop(desktop);
            QCOMPARE(c.call(), OK);
            QCOMPARE(Sim::simDesktop().volume, c.end);
        }
        QVERIFY(!Sim::simDesktop().muted);
        QCOMPARE(api->toggleMute(), OK);
        QVERIFY(Sim::simDesktop().muted);
        QCOMPARE(api->toggleMute(), OK);
        QVERIFY(!Sim::simDesktop().muted);
    }

    void noSoundEndpoint()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        for (bool pactlMissing : {false, true}) {
            SimDesktop desktop;
            desktop.sink = false;
            if (pactlMissing)
                desktop.missingPrograms = QStringList{QStringLiteral("pactl")};
            Sim::simSetDesktop(desktop);
            QCOMPARE(api->setVolume(40), QString());
            QCOMPARE(api->volumeUp(), QString());
            QCOMPARE(api->volumeDown(), QString());
            QCOMPARE(api->toggleMute(), QString());
        }
        // A level that cannot be read is not stepped from a guess.
        SimDesktop unreadable;
        unreadable.volumeReadable = false;
        Sim::simSetDesktop(unreadable);
        Sim::simClearRecords();
        QCOMPARE(api->volumeUp(), QString());
        QCOMPARE(Sim::simRecords().size(), 1);
    }

    void resolutionNotListed()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        QCOMPARE(api->setResolution(1366, 768), QString());
        QCOMPARE(Sim::simRecords().size(), 1);   // the query only, no apply
        SimDesktop refused;
        refused.modeApplies = false;
        Sim::simSetDesktop(refused);
        QCOMPARE(api->setResolution(800, 600), QString());
        // Without a marked primary, the first connected output is the one changed.
        SimDesktop unmarked;
        unmarked.outputs = QStringList{QStringLiteral("VGA-1"), QStringLiteral("HDMI-1 2560x1440 1920x1080")};
        Sim::simSetDesktop(unmarked);
        Sim::simClearRecords();
        QCOMPARE(api->setResolution(1920, 1080), OK);
        QCOMPARE(Sim::simRecords().last().arguments,
                 (QStringList{"--output", "HDMI-1", "--mode", "1920x1080"}));
    }

    void failedStarts()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        SimDesktop desktop;
        desktop.missingPrograms = QStringList{"loginctl", "xdg-screensaver", "systemctl", "dm-tool", "gdmflexiserver"};
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->lockScreen(), QString());
        QCOMPARE(api->shutdown(), QString());
        QCOMPARE(api->restart(), QString());
        QCOMPARE(api->switchUser(), OK);
        QCOMPARE(api->hibernate(), OK);
        QCOMPARE(api->sleep(), OK);
        QCOMPARE(Sim::simRecords().first().program, QStringLiteral("loginctl"));
        QCOMPARE(Sim::simRecords().at(1).program, QStringLiteral("xdg-screensaver"));
        // The fallback locker counts.
        desktop.missingPrograms = QStringList{QStringLiteral("loginctl")};
        Sim::simSetDesktop(desktop);
        QCOMPARE(api->lockScreen(), OK);
    }

    void brightnessThroughOverlay()
    {
        MCP::SystemApi* api = MCP::SystemApi::instance();
        QCOMPARE(api->setBrightness(40), OK);
        QCOMPARE(BrightnessOverlay::instance()->level(), 40);
        QCOMPARE(api->getBrightness(), 40);
        QCOMPARE(api->setBrightness(250), OK);
        QCOMPARE(BrightnessOverlay::instance()->level(), 100);
        QVERIFY(!BrightnessOverlay::instance()->isVisible());
        QCOMPARE(api->getBrightness(), 100);
        QCOMPARE(api->setBrightness(99), OK);
        QCOMPARE(api->getBrightness(), 99);
        QCOMPARE(api->setBrightness(100), OK);
        QCOMPARE(api->getBrightness(), 100);
    }
};

MB_TEST_MAIN(SystemApiTest)
#include "SystemApiTest.moc"
