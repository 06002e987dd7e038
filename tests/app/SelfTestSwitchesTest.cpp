#include "app/Application.h"
#include "app/SelfTestSwitches.h"
#include "pets/MainWindow.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"

#include <QDir>

using namespace SelfTestSwitches;

class SelfTestSwitchesTest : public QObject
{
    Q_OBJECT

private slots:
    void feedFxValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("label");
        QTest::newRow("full") << QStringLiteral("full") << true << 1 << 0.5 << QStringLiteral("full");
        QTest::newRow("1 is full") << QStringLiteral("1") << true << 1 << 0.5 << QStringLiteral("full");
        QTest::newRow("count and scale") << QStringLiteral("5:0.8") << false << 5 << 0.8 << QStringLiteral("5_0.8");
        QTest::newRow("clamped") << QStringLiteral("99:3") << false << 14 << 1.0 << QStringLiteral("14_1.0");
        QTest::newRow("count alone") << QStringLiteral("2") << false << 2 << 0.5 << QStringLiteral("2_0.5");
        QTest::newRow("scale alone") << QStringLiteral(":0.8") << false << 1 << 0.8 << QStringLiteral("1_0.8");
        QTest::newRow("not numbers") << QStringLiteral("x:y") << false << 1 << 0.0 << QStringLiteral("1_0.0");
        QTest::newRow("negative scale") << QStringLiteral("3:-2") << false << 3 << 0.0 << QStringLiteral("3_0.0");
    }

    void feedFxValues()
    {
        QFETCH(QString, value);
        const FeedFxValues v = parseFeedFx(value);
        QTEST(v.full, "full");
        QTEST(v.count, "count");
        QTEST(v.scale, "scale");
        QTEST(v.label, "label");
    }

    void deleteFxValues_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("expectedCount");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("missing") << QString() << QString() << 1 << QPoint(-1, -1);
        QTest::newRow("zero count") << QStringLiteral("0") << QStringLiteral("5,6") << 1 << QPoint(5, 6);
        QTest::newRow("three numbers") << QStringLiteral("4") << QStringLiteral("1,2,3") << 4 << QPoint(-1, -1);
        QTest::newRow("empty second") << QStringLiteral("2") << QStringLiteral("10,") << 2 << QPoint(10, 0);
        QTest::newRow("not numbers") << QStringLiteral("x") << QStringLiteral("a,b") << 1 << QPoint(0, 0);
    }

    void deleteFxValues()
    {
        QFETCH(QString, count);
        QFETCH(QString, at);
        const DeleteFxValues v = parseDeleteFx(QStringLiteral("/tmp/f.txt"), count, at);
        QTEST(v.count, "expectedCount");
        QTEST(v.at, "point");
        QCOMPARE(v.kind, QStringLiteral("/tmp/f.txt"));
    }

    void earlySwitchOrder()
    {
        QCOMPARE(earlySwitchThatHolds(), QString());
        qputenv("MB_RULER_SPIKE", "yes");
        QCOMPARE(earlySwitchThatHolds(), QString());
        qputenv("MB_RULER_SPIKE", "ui");
        QCOMPARE(earlySwitchThatHolds(), QStringLiteral("MB_RULER_SPIKE"));
        // Set but empty counts as set; the earlier switch of the table wins.
        qputenv("MB_DIARY_SPIKE", "");
        QCOMPARE(earlySwitchThatHolds(), QStringLiteral("MB_DIARY_SPIKE"));
        qunsetenv("MB_RULER_SPIKE");
        qunsetenv("MB_DIARY_SPIKE");
    }

    void lateSwitchesNeedTheirCondition()
    {
        Test::TestProfile profile;
        QCOMPARE(lateWalksThatHold().size(), 0);
        qputenv("MB_FEEDFX_SPIKE", "");
        qputenv("MB_FOODPOP_SPIKE", "");
        qputenv("MB_RULER_SPIKE", "on");
        qputenv("MB_EXPLORE_SPIKE", "2");
        // FEEDFX needs a value; FOODPOP, RULER (not "ui") and the film walk of EXPLORE do not.
        QCOMPARE(lateWalksThatHold().size(), 3);
        for (const char* name : {"MB_FEEDFX_SPIKE", "MB_FOODPOP_SPIKE", "MB_RULER_SPIKE", "MB_EXPLORE_SPIKE"})
            qunsetenv(name);
        qputenv("MB_TASK_WIN_SPIKE", "true");
        QVERIFY(!runTaskWindow());
        qunsetenv("MB_TASK_WIN_SPIKE");
    }

    void firstEarlyWalkAloneRunsAndReturnsAtOnce()
    {
        Test::TestProfile profile;
        qputenv("MB_FIREWORK_SPIKE", "no_such_show");
        qputenv("MB_SOUND_PLAY", "boom");
        Test::LineCatcher fireworks(QStringLiteral("SpikeFw"));
        Test::LineCatcher sounds(QStringLiteral("SpikeSnd"));
        const EarlyOutcome outcome = runEarly();
        qunsetenv("MB_FIREWORK_SPIKE");
        qunsetenv("MB_SOUND_PLAY");
        QCOMPARE(outcome, EarlyOutcome::ReturnZero);
        QVERIFY(!fireworks.lines.isEmpty());
        QVERIFY(fireworks.lines.last().startsWith(QStringLiteral("no such preset: no_such_show (known: ")));
        QVERIFY(sounds.lines.isEmpty());
    }

    void switchValues_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("early");
        QTest::addColumn<QStringList>("late");
        QTest::newRow("empty cues arm") << QByteArray("MB_SOUND_CUES") << QByteArray() << "MB_SOUND_CUES"
                                        << QStringList();
        QTest::newRow("empty hide-bubble does not")
            << QByteArray("MB_HIDEBUBBLE_SPIKE") << QByteArray() << QString() << QStringList();
        QTest::newRow("ruler ui is early") << QByteArray("MB_RULER_SPIKE") << QByteArray("ui") << "MB_RULER_SPIKE"
                                           << QStringList{QStringLiteral("MB_RULER_SPIKE@1500")};
        QTest::newRow("ruler UI is late") << QByteArray("MB_RULER_SPIKE") << QByteArray("UI") << QString()
                                          << QStringList{QStringLiteral("MB_RULER_SPIKE@1500")};
        QTest::newRow("ruler 1 is late") << QByteArray("MB_RULER_SPIKE") << QByteArray("1") << QString()
                                         << QStringList{QStringLiteral("MB_RULER_SPIKE@1500")};
    }

    // An early switch that holds ends start-up before the late ones are looked at.
    void switchValues()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        qputenv(name.constData(), value);
        QStringList late;
        for (const LateWalk& walk : lateWalksThatHold())
            late << QStringLiteral("%1@%2").arg(walk.name).arg(walk.delayMs);
        const QString early = earlySwitchThatHolds();
        qunsetenv(name.constData());
        QTEST(early, "early");
        QTEST(late, "late");
    }

    void taskWindowOnlyForOne()
    {
        Test::TestProfile profile;
        for (const char* value : {"true", "01", ""}) {
            qputenv("MB_TASK_WIN_SPIKE", value);
            QVERIFY2(!runTaskWindow(), value);
        }
        qputenv("MB_TASK_WIN_SPIKE", "1");
        Test::LineCatcher walk(QStringLiteral("SelfTest"));
        FuncWindow* window = runTaskWindow();
        qunsetenv("MB_TASK_WIN_SPIKE");
        QVERIFY(window && window->isVisible());
        // The walk's timer holds no context; a window closed before it fires is simply not walked.
        delete window;
        QTest::qWait(1000);
        QVERIFY(walk.lines.isEmpty());
    }

    void lateWalksGoWithTheirHost()
    {
        Test::TestProfile profile;
        qputenv("MB_FOOD_SPIKE", "");
        Test::LineCatcher walks(QStringLiteral("SpikeFood"));
        auto host = std::make_unique<MainWindow>();
        QCOMPARE(scheduleLate(host.get()), 1);
        host.reset();
        // Past the late walk's delay: nothing runs for a host that is gone.
        QTest::qWait(2500);
        QVERIFY(walks.lines.isEmpty());
        host = std::make_unique<MainWindow>();
        QCOMPARE(scheduleLate(host.get()), 1);
        qunsetenv("MB_FOOD_SPIKE");
        QTRY_VERIFY(!walks.lines.isEmpty());
        QVERIFY(walks.lines.first().startsWith(QStringLiteral("today=")));
    }

    void shredFilmSavesEveryFrame()
    {
        Test::TestProfile profile;
        const QString folder = profile.root() + QStringLiteral("/film/deep");
        QCOMPARE(renderShredFilm(folder, parseDeleteFx(QString(), QString(), QString())), 41);
        QVERIFY(QFile::exists(folder + QStringLiteral("/fx_0000.png")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/fx_1600.png")));
    }

    void addAppArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        const QString exe = QStringLiteral("mossbell");
        const QString flag = QStringLiteral("--add-app");
        QTest::newRow("none") << QStringList{exe} << QString();
        QTest::newRow("trimmed") << QStringList{exe, flag, QStringLiteral("  /tmp/x  ")} << QStringLiteral("/tmp/x");
        QTest::newRow("last pair wins")
            << QStringList{exe, flag, QStringLiteral("/a"), flag, QStringLiteral("/b")} << QStringLiteral("/b");
        QTest::newRow("flag last sets nothing") << QStringList{exe, flag} << QString();
        QTest::newRow("flag last after a pair")
            << QStringList{exe, flag, QStringLiteral("/a"), flag} << QStringLiteral("/a");
        QTest::newRow("exact flag only") << QStringList{exe, QStringLiteral("--ADD-APP"), QStringLiteral("/a")}
                                         << QString();
    }

    void addAppArgument()
    {
        QFETCH(QStringList, arguments);
        QTEST(App::addAppPathFrom(arguments), "path");
    }

    void serverAddressIsLoggedWithoutCredentials_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "http://10.0.0.2:5000" << "http://10.0.0.2:5000";
        QTest::newRow("user and password") << "http://bob:s3cret@10.0.0.2:5000/api" << "http://10.0.0.2:5000/api";
        QTest::newRow("user alone") << "https://token@example.org" << "https://example.org";
        QTest::newRow("at sign in the password") << "http://bob:p@ss@example.org" << "(hidden)";
        QTest::newRow("unparsable") << "http://bob:s3cret@[x" << "(hidden)";
    }

    void serverAddressIsLoggedWithoutCredentials()
    {
        QFETCH(QString, address);
        QTEST(App::addressForLog(address), "logged");
    }
};

MB_TEST_MAIN(SelfTestSwitchesTest)
#include "SelfTestSwitchesTest.moc"
