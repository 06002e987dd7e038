// The firework and shredder walks run by the real executable under xvfb-run, checked by their log
// lines and the pictures they leave in the output folder.
#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A 1000 ms show, and one whose id tries to climb out of the output folder.
void writePresets(const QString& folder)
{
    QDir().mkpath(folder);
    const QString body = QStringLiteral(
        R"({"id": "%1", "durationMs": 1000, "palette": ["#FF7BAC"],
            "bursts": {"b": {"shape": "sphere", "count": 20}},
            "timeline": [{"t": 0, "burst": "b", "sound": "none"}]})");
    const QStringList ids{QStringLiteral("quick_pop"), QStringLiteral("../x")};
    for (int i = 0; i < ids.size(); ++i) {
        QFile file(folder + QStringLiteral("/p%1.json").arg(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body.arg(ids.at(i)).toUtf8());
    }
}

QStringList pngsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

} // namespace

class EffectWalksTest : public QObject
{
    Q_OBJECT

    Test::WalkRunner m_runner;

    QString presetFolder() const { return m_runner.workDir() + QStringLiteral("/presets"); }

    Test::WalkRunner::Result runFrames(const QString& id)
    {
        return m_runner.run(
            {{QStringLiteral("MB_FIREWORK_DIR"), presetFolder()}, {QStringLiteral("MB_FIREWORK_FRAMES"), id}});
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xvfb-run", "setsid", "xauth"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("xvfb-run, setsid or xauth is not installed");
        }
        QVERIFY(m_runner.isValid());
        writePresets(presetFolder());
    }

    void init()
    {
        QDir(m_runner.outDir()).removeRecursively();
        QDir().mkpath(m_runner.outDir());
    }

    void stripOfOnePreset_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("summary");
        // A local show keeps its square canvas; a full-screen one takes the 1280x800 screen.
        QTest::newRow("local") << "paper_plane_landing" << 1600
                               << "paper_plane_landing duration=1700ms trail=0.05 peak=\\d+/900 ";
        QTest::newRow("full screen") << "ring_salute" << 1000
                                     << "ring_salute duration=2400ms trail=0.78 peak=\\d+/900 ";
    }

    void stripOfOnePreset()
    {
        QFETCH(QString, id);
        QFETCH(QString, summary);
        const auto result = m_runner.run({{QStringLiteral("MB_FIREWORK_SPIKE"), id}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.log.contains(QStringLiteral("[SpikeFw] presetDir=")));
        const QString strip = QStringLiteral("selftest-out/fw_%1_strip.png").arg(id);
        QVERIFY2(result.log.contains(QRegularExpression(summary + QStringLiteral("wrote ") + strip)),
                 qPrintable(result.log));
        const QImage picture(m_runner.workDir() + QLatin1Char('/') + strip);
        QCOMPARE(picture.width(), 2400);
        QTEST(picture.height(), "height");
        const QStringList keys = pngsIn(m_runner.outDir()).filter(QStringLiteral("_key"));
        QCOMPARE(keys.size(), 4);
        for (const QString& key : keys)
            QVERIFY(result.log.contains(QStringLiteral("wrote selftest-out/") + key));
        QVERIFY(result.log.contains(QStringLiteral("step 7: early")));
        QVERIFY(!result.log.contains(QStringLiteral("step 8")));
    }

    void unknownPresetWritesNothing()
    {
        const auto result = m_runner.run({{QStringLiteral("MB_FIREWORK_SPIKE"), QStringLiteral("ALL")}});
        QCOMPARE(result.exitCode, 0);
        const QRegularExpression line(QStringLiteral("no such preset: ALL \\(known: willow,[^)]*\\)"));
        QVERIFY(result.log.contains(line));
        QVERIFY(pngsIn(m_runner.outDir()).isEmpty());
    }

    void framesOfAShortPreset()
    {
        const QString folder = m_runner.outDir() + QStringLiteral("/fw_frames/quick_pop");
        QDir().mkpath(folder);
        QFile(folder + QStringLiteral("/f099.png")).open(QIODevice::WriteOnly);
        const auto result = runFrames(QStringLiteral("quick_pop"));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.log.contains(
                     QStringLiteral("quick_pop frames=26 step=40ms outW=640 dir=selftest-out/fw_frames/quick_pop")),
                 qPrintable(result.log));
        const QStringList frames = pngsIn(folder);
        QCOMPARE(frames.size(), 26);
        QCOMPARE(frames.first(), QStringLiteral("f000.png"));
        QCOMPARE(frames.last(), QStringLiteral("f025.png"));
        QCOMPARE(QImage(folder + QStringLiteral("/f010.png")).width(), 640);
    }

    void presetIdCannotLeaveTheFramesFolder()
    {
        const QString outside = m_runner.outDir() + QStringLiteral("/x");
        QDir().mkpath(outside);
        QFile keep(outside + QStringLiteral("/keep.png"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const auto result = runFrames(QStringLiteral("../x"));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.log.contains(QStringLiteral("bad preset id: ../x")), qPrintable(result.log));
        QCOMPARE(pngsIn(outside), QStringList{QStringLiteral("keep.png")});
        QVERIFY(QDir(m_runner.outDir() + QStringLiteral("/fw_frames")).isEmpty());
    }

    void shredderFilm()
    {
        const QString folder = m_runner.outDir() + QStringLiteral("/film/new");
        const auto result = m_runner.run({{QStringLiteral("MB_DELETE_FX_FILM"), folder}});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.log.contains(QStringLiteral("[DeleteFx] film 41 frame(s) -> ") + folder));
        const QStringList frames = pngsIn(folder);
        QCOMPARE(frames.size(), 41);
        QCOMPARE(frames.first(), QStringLiteral("fx_0000.png"));
        QVERIFY(frames.contains(QStringLiteral("fx_0040.png")));
        QCOMPARE(frames.last(), QStringLiteral("fx_1600.png"));
    }
};

MB_TEST_MAIN(EffectWalksTest)
#include "EffectWalksTest.moc"
