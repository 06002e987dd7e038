// The companion walks: the home, yard, room, fertiliser, shelf and hide-bubble walks run by the real
// executable under xvfb-run (the home and yard walks also on the desktop platform), and the watering
// walk in process, where its plant can be taken away.
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "selftest/LateWalks.h"
#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

QStringList pngsIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// The messages of one walk's lines, in order.
QStringList linesOf(const QString& log, const QString& category)
{
    QStringList lines;
    const QString tag = QStringLiteral("[") + category + QStringLiteral("] ");
    for (const QString& line : log.split(QStringLiteral("\r\n"))) {
        const int at = line.indexOf(tag);
        if (at >= 0)
            lines << line.mid(at + tag.size());
    }
    return lines;
}

} // namespace

class CompanionWalksTest : public QObject
{
    Q_OBJECT

    Test::WalkRunner m_runner;
    bool m_canRun = false;

    // The settings file of an earlier run that set nothing; a walk plants its keys after it.
    void emptyIni()
    {
        QDir().mkpath(QFileInfo(m_runner.iniPath()).path());
        QFile file(m_runner.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }

    void requireRunner()
    {
        if (!m_canRun)
            QSKIP("xvfb-run, setsid or xauth is not installed");
        QDir(m_runner.outDir()).removeRecursively();
        QDir().mkpath(m_runner.outDir());
    }

private slots:
    void initTestCase()
    {
        m_canRun = m_runner.isValid();
        for (const char* tool : {"xvfb-run", "setsid", "xauth"})
            m_canRun = m_canRun && !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
    }

    // Independent walks in one run: each renders or checks synchronously in its own timer callback.
    void renderedWalksInOneRun()
    {
        requireRunner();
        emptyIni();
        Test::PlantedSettings(m_runner.iniPath()).set(Core::Keys::skinBackground, QStringLiteral("grey_nest"));
        const QString yardEnd = QStringLiteral("wrote selftest-out/yard_00.png .. yard_70.png (pets=2)");
        const auto result = m_runner.run({{QStringLiteral("MB_YARD_SPIKE"), QStringLiteral("corgi,cactus")},
                                          {QStringLiteral("MB_HOME_SPIKE"), QStringLiteral("corgi,,cat")},
                                          {QStringLiteral("MB_ROOM_SPIKE"), QStringLiteral("hillside_cottage_1")},
                                          {QStringLiteral("MB_FERTILIZE_SPIKE"), QStringLiteral("1")}},
                                         {yardEnd, QStringLiteral("wrote selftest-out/home_spike.png pets=2"),
                                          QStringLiteral("wrote selftest-out/room_spike.png"),
                                          QStringLiteral("no plant on screen; B skipped")});
        QVERIFY2(result.sawLines, qPrintable(result.log));

        const QStringList yard = linesOf(result.log, QStringLiteral("SpikeYard"));
        QCOMPARE(yard.filter(QRegularExpression(QStringLiteral("^(corgi|cactus) kind="))).size(), 2);
        QCOMPARE(yard.filter(QRegularExpression(QStringLiteral("^  walk range \\S+ speed=(0\\.142|0\\.264)/s "))).size(), 1);
        const QStringList times = yard.filter(QRegularExpression(QStringLiteral("^t=\\d\\.\\d\\ds ")));
        QCOMPARE(times.size(), 19);
        QVERIFY2(times.first().startsWith(QStringLiteral("t=0.00s 0: x=0.500 stand <- | 1: -")),
                 qPrintable(times.first()));
        QVERIFY(times.last().startsWith(QStringLiteral("t=2.80s ")));
        QCOMPARE(yard.last(), yardEnd);
        const QStringList frames = pngsIn(m_runner.outDir(), QStringLiteral("yard_*.png"));
        QCOMPARE(frames.size(), 71);
        QCOMPARE(frames.last(), QStringLiteral("yard_70.png"));
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/yard_35.png")).size(), QSize(320, 320));

        // An empty part of the id list is no id.
        QCOMPARE(linesOf(result.log, QStringLiteral("SpikeHome")).filter(QStringLiteral(": ")).size(), 2);
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/home_spike.png")).size(), QSize(320, 320));

        QCOMPARE(linesOf(result.log, QStringLiteral("SpikeRoom")),
                 (QStringList{QStringLiteral("preview before unlock: owned=no pixmap 200x200"),
                              QStringLiteral("wrote selftest-out/room_preview.png"),
                              QStringLiteral("skin=hillside_cottage_1 owned=yes"),
                              QStringLiteral("renderNestBackground: 320x320"),
                              QStringLiteral("wrote selftest-out/room_spike.png")}));

        QCOMPARE(linesOf(result.log, QStringLiteral("SpikeFert")),
                 (QStringList{QStringLiteral("A0 empty usesLeft=2 (expect 2)"),
                              QStringLiteral("A1 after 1 usesLeft=1 (expect 1)"),
                              QStringLiteral("A2 after 2 usesLeft=0 waitHours=48 (expect 0 / 48)"),
                              QStringLiteral("A3 at +24h usesLeft=0 (expect 0)"),
                              QStringLiteral("A4 at +48h01m usesLeft=2 (expect 2)"),
                              QStringLiteral("A5 future-only usesLeft=2 (expect 2, future dropped)"),
                              QStringLiteral("no plant on screen; B skipped")}));

        QSettings ini(m_runner.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Skin/Background")).toString(), QStringLiteral("grey_nest"));
        QVERIFY(ini.value(QStringLiteral("Skin/Owned")).toStringList().contains(QStringLiteral("hillside_cottage_1")));
        QVERIFY(!ini.contains(QStringLiteral("Plants/__spike_plant/FertilizeTimes")));
    }

    // The desktop without a compositing manager cuts each nest to its pixels, also the nests the
    // walks render without ever showing them; neither walk may take the program down.
    void homeAndYardOnTheDesktopPlatform()
    {
        requireRunner();
        emptyIni();
        const QStringList ends{QStringLiteral("wrote selftest-out/yard_00.png .. yard_70.png (pets=2)"),
                               QStringLiteral("wrote selftest-out/home_spike.png pets=2")};
        const auto result = m_runner.run({{QStringLiteral("MB_PLATFORM"), QStringLiteral("desktop")},
                                          {QStringLiteral("MB_YARD_SPIKE"), QStringLiteral("corgi,cactus")},
                                          {QStringLiteral("MB_HOME_SPIKE"), QStringLiteral("corgi,,cat")}},
                                         ends);
        QVERIFY2(result.sawLines, qPrintable(result.log.right(4000)));
        QVERIFY(!result.exited);   // still running once both had written their pictures
        QCOMPARE(pngsIn(m_runner.outDir(), QStringLiteral("yard_*.png")).size(), 71);
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/home_spike.png")).size(), QSize(320, 320));
    }

    void emptyYardAndTheShelfOfADate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("santa");
        QTest::newRow("christmas eve") << "2024-12-24" << true;
        QTest::newRow("new year's day") << "2024-01-01" << false;
    }

    void emptyYardAndTheShelfOfADate()
    {
        QFETCH(QString, date);
        QFETCH(bool, santa);
        requireRunner();
        emptyIni();
        const QString yardEnd = QStringLiteral("wrote selftest-out/yard_00.png .. yard_70.png (pets=0)");
        const auto result = m_runner.run({{QStringLiteral("MB_YARD_SPIKE"), QString()},
                                          {QStringLiteral("MB_FOOD_SPIKE"), QStringLiteral("1")},
                                          {QStringLiteral("MB_FAKE_DATE"), date}},
                                         {yardEnd, QStringLiteral("cactus/plant total=")});
        QVERIFY2(result.sawLines, qPrintable(result.log));
        const QStringList yard = linesOf(result.log, QStringLiteral("SpikeYard"));
        QCOMPARE(yard.size(), 20);
        QCOMPARE(yard.first(), QStringLiteral("t=0.00s "));
        QCOMPARE(pngsIn(m_runner.outDir(), QStringLiteral("yard_*.png")).size(), 71);

        const QStringList shelf = linesOf(result.log, QStringLiteral("SpikeFood"));
        QCOMPARE(shelf.size(), 9);
        QCOMPARE(shelf.first(), QStringLiteral("today=%1 (MB_FAKE_DATE=%1)").arg(date));
        const QRegularExpression petLine(QStringLiteral("^(\\w+)/(animal|plant) total=(\\d+) onShelf=(\\d+) \\[(.*)\\]$"));
        int withSanta = 0;
        for (const QString& line : shelf.mid(1)) {
            const QRegularExpressionMatch m = petLine.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const QStringList onShelf = m.captured(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
            QCOMPARE(onShelf.size(), m.captured(4).toInt());
            QVERIFY(onShelf.size() <= m.captured(3).toInt());
            for (const char* festival : {"fest_newyear", "fest_dragon", "fest_moon"})
                QVERIFY2(!onShelf.contains(QLatin1String(festival)), qPrintable(line));
            withSanta += onShelf.contains(QStringLiteral("fest_santa")) ? 1 : 0;
        }
        QCOMPARE(withSanta > 0, santa);
    }

    void sleepGlyphsGoAndComeBackWithThePet()
    {
        requireRunner();
        emptyIni();
        const auto result = m_runner.run({{QStringLiteral("MB_HIDEBUBBLE_SPIKE"), QStringLiteral("1")}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.elapsedMs < 20000, qPrintable(QString::number(result.elapsedMs)));
        QCOMPARE(linesOf(result.log, QStringLiteral("SpikeHideBubble")),
                 (QStringList{QStringLiteral("pose sleep_start"),
                              QStringLiteral("asleep: petVisible=1 zzz=visible"),
                              QStringLiteral("after hide: petVisible=0 zzz=hidden"),
                              QStringLiteral("after show: petVisible=1 zzz=visible")}));
    }

    // The walk holds its plant through a guarded pointer: once the plant is gone it stops.
    void wateringEndsWhenThePlantGoes()
    {
        Test::TestProfile profile;
        profile.plant()
            .petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cactus")}})
            .slotValue(0, QStringLiteral("X"), 100)
            .slotValue(0, QStringLiteral("Y"), 150)
            .slotValue(1, QStringLiteral("X"), 450)
            .slotValue(1, QStringLiteral("Y"), 150);
        {
            auto host = std::make_unique<MainWindow>();
            Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
            QPointer<Desktop::CharacterWidget> plant = hub->widgetForSlot(1);
            QVERIFY(plant && plant->petKind() == QLatin1String("plant"));
            spikeWater(host.get());
            QVERIFY(profile.logText().contains(QStringLiteral("A0 pet=cactus water=")));
            QTRY_VERIFY_WITH_TIMEOUT(profile.logText().contains(QStringLiteral("B1 before (water 30")), 4000);
            QVERIFY(hub->removeSlot(1));
            QTRY_VERIFY(!plant);
            QTRY_VERIFY_WITH_TIMEOUT(profile.logText().contains(QStringLiteral("plant gone; walk ended")), 4000);
            QVERIFY(!profile.logText().contains(QStringLiteral("B1 after 1st")));
        }
        Desktop::CompanionHub::resetInstance();
    }
};

MB_TEST_MAIN(CompanionWalksTest)
#include "CompanionWalksTest.moc"
