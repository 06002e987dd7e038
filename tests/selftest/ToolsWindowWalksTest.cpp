// The tools-window walks run by the real executable under xvfb-run, checked by their log lines,
// the pictures they leave and what they leave in the settings.
#include "effects/WavWriter.h"
#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <vector>

namespace {

QStringList filesIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// Lines in this order, each after the one before.
bool inOrder(const QString& log, const QStringList& lines)
{
    int from = 0;
    for (const QString& line : lines) {
        from = log.indexOf(line, from);
        if (from < 0)
            return false;
        from += line.size();
    }
    return true;
}

} // namespace

class ToolsWindowWalksTest : public QObject
{
    Q_OBJECT

    Test::WalkRunner m_runner;

    QString configFolder() const { return QFileInfo(m_runner.iniPath()).absolutePath(); }

    // A settings file that holds only the keys a walk plants in it.
    Test::PlantedSettings freshSettings()
    {
        QFile::remove(m_runner.iniPath());
        QDir().mkpath(configFolder());
        return Test::PlantedSettings(m_runner.iniPath());
    }

    QString script(const QString& name)
    {
        const QString path = m_runner.workDir() + QStringLiteral("/") + name + QStringLiteral(".sh");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xvfb-run", "setsid", "xauth"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("xvfb-run, setsid or xauth is not installed");
        }
        QVERIFY(m_runner.isValid());
    }

    void init()
    {
        QDir(m_runner.outDir()).removeRecursively();
        QDir().mkpath(m_runner.outDir());
    }

    void diaryPrivateToggle()
    {
        freshSettings().set(Core::Keys::diaryLockOn, false);
        const auto result = m_runner.run({{QStringLiteral("MB_DIARY_SPIKE"), QStringLiteral("1")}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(inOrder(result.log, {QStringLiteral("0_off checked=0 tipIsUnset=0 page=1 btn=1"),
                                      QStringLiteral("1_on checked=1 tipIsUnset=1 page=1 btn=1"),
                                      QStringLiteral("2_off_again checked=0 tipIsUnset=0 page=1 btn=1")}),
                 qPrintable(result.log));
        QVERIFY(!result.log.contains(QStringLiteral("watchdog@2500 alive")));
        QCOMPARE(filesIn(m_runner.outDir(), QStringLiteral("diary_priv_*.png")).size(), 6);
    }

    void toolBarTileRemovedAndRestored_data()
    {
        QTest::addColumn<bool>("userHidOne");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing hidden before")
            << false
            << QStringList{QStringLiteral("before: tiles=2 apps=2 hidden=[]"),
                           QStringLiteral("current=从工具条移除"),
                           QStringLiteral("after: removed=alpha tiles=1 apps=2 hidden=[alpha]"),
                           QStringLiteral("restore: tiles=2 apps=2 hidden=[]")};
        // The user's own hidden entry comes first and must survive the restore.
        QTest::newRow("a third entry hidden by the user")
            << true
            << QStringList{QStringLiteral("before: tiles=2 apps=3 hidden=[gamma]"),
                           QStringLiteral("current=从工具条移除"),
                           QStringLiteral("after: removed=alpha tiles=1 apps=3 hidden=[gamma,alpha]"),
                           QStringLiteral("restore: tiles=2 apps=3 hidden=[gamma]")};
    }

    void toolBarTileRemovedAndRestored()
    {
        QFETCH(bool, userHidOne);
        QFETCH(QStringList, lines);
        QStringList apps{QStringLiteral("alpha|") + script(QStringLiteral("alpha")),
                         QStringLiteral("beta|") + script(QStringLiteral("beta"))};
        QStringList hidden;
        if (userHidOne) {
            apps << QStringLiteral("gamma|") + script(QStringLiteral("gamma"));
            hidden << QStringLiteral("gamma");
        }
        freshSettings().set(Core::Keys::customApps, apps).set(Core::Keys::hiddenTools, hidden);
        const auto result = m_runner.run({{QStringLiteral("MB_TOOLBAR_SPIKE"), QString()}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(inOrder(result.log, lines), qPrintable(result.log));
        for (const char* name : {"tb_before.png", "tb_menu.png", "tb_after.png", "tb_restored.png"})
            QVERIFY2(QFileInfo::exists(m_runner.outDir() + QLatin1Char('/') + QLatin1String(name)), name);
        QSettings ini(m_runner.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("AppLauncher/HiddenTools")).toStringList(), hidden);
    }

    void rulerFromTheToolsPage()
    {
        QVERIFY(m_runner.useWindowManager());
        const QStringList lines{QStringLiteral("click toolbox nav: 1 hit(s)"),
                                QStringLiteral("click ruler tab: 1 hit(s)"),
                                QStringLiteral("close overlay: active="),
                                QStringLiteral("click open-angle button: 1 hit(s)")};
        // The walk stays in the event loop with the angle ruler open; its last picture comes 4.6 s into
        // the walk, which a slow start under the sanitizers still leaves inside the deadline.
        const auto result = m_runner.run({{QStringLiteral("MB_RULER_SPIKE"), QStringLiteral("ui")}}, {}, 12000);
        QVERIFY2(inOrder(result.log, lines), qPrintable(result.log));
        for (const char* name : {"ruler_1_tools.png", "ruler_2_page.png", "ruler_reopen_t0.png", "ruler_reopen_t1.png"})
            QVERIFY2(QFileInfo::exists(m_runner.outDir() + QLatin1Char('/') + QLatin1String(name)), name);
    }

    // The chart table first, then the vision test's pages, card 0, the reminders and every game.
    void visionTestAndGames()
    {
        freshSettings();
        const auto result = m_runner.run({{QStringLiteral("MB_EYECARE_SPIKE"), QString()}}, {},
                                          Test::WalkRunner::WalkLimitMs);
        QVERIFY2(result.exited, qPrintable(result.log));
        QCOMPARE(result.exitCode, 0);

        const QStringList chart{
            QStringLiteral("pxPerMm=3.61 dist=40cm levels=7 h=[80,65,50,40,35,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=3.61 dist=60cm levels=7 h=[75,60,50,40,30,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=3.61 dist=80cm levels=7 h=[80,65,55,40,35,25,20] perRow=[5,6,7,8,8,8,8]"),
            QStringLiteral("pxPerMm=3.61 dist=100cm levels=7 h=[80,65,55,40,35,25,20] perRow=[5,6,7,8,8,8,8]"),
            QStringLiteral("pxPerMm=5.56 dist=40cm levels=7 h=[80,65,50,40,30,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=5.56 dist=60cm levels=7 h=[95,75,60,50,40,30,25] perRow=[4,5,6,8,8,8,8]"),
            QStringLiteral("pxPerMm=5.56 dist=80cm levels=7 h=[80,65,50,40,35,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=5.56 dist=100cm levels=7 h=[80,65,50,40,35,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=11.11 dist=40cm levels=7 h=[80,65,50,40,35,25,20] perRow=[5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=11.11 dist=60cm levels=8 h=[95,80,60,50,40,30,25,20] perRow=[4,5,6,8,8,8,8,8]"),
            QStringLiteral("pxPerMm=11.11 dist=80cm levels=8 h=[95,85,65,55,40,35,25,20] perRow=[4,4,6,7,8,8,8,8]"),
            QStringLiteral("pxPerMm=11.11 dist=100cm levels=8 h=[95,85,65,55,40,35,25,20] perRow=[4,4,6,7,8,8,8,8]"),
            QStringLiteral("grab setup -> ")};
        QVERIFY2(inOrder(result.log, chart), qPrintable(result.log));

        const QString out = m_runner.outDir() + QLatin1Char('/');
        for (const char* name : {"eyecare_0_setup", "eyecare_1_test", "eyecare_1d_wrong", "eyecare_2_result",
                                 "eyecare_3_calib", "eyecare_4_hub", "eyecare_5_embedded", "eyecare_6_reminderrow",
                                 "play_0_wall"})
            QVERIFY2(QFileInfo::exists(out + QLatin1String(name) + QStringLiteral(".png")), name);
        for (int card = 1; card <= 9; ++card) {
            for (const char* page : {"intro", "play", "result"}) {
                const QString name = QStringLiteral("play_%1_%2.png").arg(card).arg(QLatin1String(page));
                QVERIFY2(QFileInfo::exists(out + name), qPrintable(name));
            }
        }
        QVERIFY(QRegularExpression(QStringLiteral("round1 card5: [0-9,]+ score=\\d+")).match(result.log).hasMatch());
        QVERIFY(result.log.contains(QStringLiteral("done: selftest-out/play_0..9_{intro,play,result}.png")));
        const QRegularExpressionMatch timers =
            QRegularExpression(QStringLiteral("close stops game: rhythm timers (\\d+) -> (\\d+)")).match(result.log);
        QVERIFY2(timers.hasMatch(), qPrintable(result.log));
        QVERIFY(timers.captured(1).toInt() > 0);
        QVERIFY(timers.captured(2).toInt() < timers.captured(1).toInt());

        // Self-test rounds keep no bests, no calibration and no points.
        QSettings ini(m_runner.iniPath(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Play"));
        QCOMPARE(ini.allKeys(), QStringList());
    }

    // Four walks beside one normal start: the task window, the silent pomodoro, the dump and the import.
    void walksBesideTheNormalRun()
    {
        freshSettings();
        const QString fixture = m_runner.workDir() + QStringLiteral("/beep.wav");
        std::vector<double> samples(11025);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3 * std::sin(double(i) / 8.0);
        QVERIFY(Desktop::writeWavSamples(fixture, samples.data(), qint64(samples.size()), 22050));

        const QString dump = configFolder() + QStringLiteral("/mossbell/ambience_dump");
        const QStringList lines{QStringLiteral("task list grabbed=1"),
                                QStringLiteral("grab 680x440 -> selftest-out/pomo_spike.png saved=1"),
                                QStringLiteral("file(s) to ") + dump, QStringLiteral("import ok=1 id=user:"),
                                QStringLiteral("listed=1"), QStringLiteral("removed=1 stillListed=0 done")};
        const auto result = m_runner.run({{QStringLiteral("MB_TASK_WIN_SPIKE"), QStringLiteral("1")},
                                          {QStringLiteral("MB_POMO_SPIKE"), QString()},
                                          {QStringLiteral("MB_AMBIENCE_SPIKE"), QStringLiteral("dump")},
                                          {QStringLiteral("MB_AMBIENCE_IMPORT_SPIKE"), fixture}},
                                         lines, 30000);
        QVERIFY2(result.sawLines, qPrintable(result.log));
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/tasklist.png")).size(), QSize(600, 400));
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/pomo_spike.png")).size(), QSize(680, 440));
        QVERIFY(!result.log.contains(QStringLiteral("click 开始")));

        const QRegularExpression dumped(QStringLiteral("dumped (\\d+) file\\(s\\) to "));
        const int count = dumped.match(result.log).captured(1).toInt();
        QVERIFY(count > 0);
        QCOMPARE(filesIn(dump, QStringLiteral("*.wav")).size(), count);

        QSettings ini(m_runner.iniPath(), QSettings::IniFormat);
        QVERIFY(!ini.contains(QStringLiteral("Pomodoro/Ambience")));
    }
};

MB_TEST_MAIN(ToolsWindowWalksTest)
#include "ToolsWindowWalksTest.moc"
