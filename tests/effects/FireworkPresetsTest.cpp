#include "effects/FireworkPresets.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>

using namespace Desktop;

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A preset file of one burst "b" and one pop of it, with extra show keys and burst keys spliced in.
QByteArray presetJson(const QByteArray& id, const QByteArray& show = {}, const QByteArray& burst = {},
                      const QByteArray& entry = {})
{
    return "{\"id\":\"" + id + "\"" + show + ",\"bursts\":{\"b\":{\"shape\":\"sphere\"" + burst
           + "}},\"timeline\":[{\"t\":5,\"burst\":\"b\"" + entry + "}]}";
}

class FireworkDir
{
public:
    FireworkDir() { qputenv("MB_FIREWORK_DIR", m_dir.path().toUtf8()); }
    ~FireworkDir() { qunsetenv("MB_FIREWORK_DIR"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
} // namespace

// The firework registry: the built-in shows and the preset files that add or replace shows.
class FireworkPresetsTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInsComeFirstInTheirOrder()
    {
        Test::TestProfile profile;
        qputenv("MB_FIREWORK_DIR", profile.root().toUtf8() + "/none");
        QCOMPARE(FireworkPresets::all(), QStringList({"willow", "ring_salute", "firecracker", "confetti_cannon",
                                                      "golden_willow", "chrysanthemum"}));
        QCOMPARE(FireworkPresets::directory(), QString());
        QVERIFY(FireworkPresets::loadMessages().isEmpty());
        const FireworkPreset crackers = FireworkPresets::find("firecracker");
        QCOMPARE(crackers.timeline.size(), 19);
        QCOMPARE(crackers.timeline[1].burst, QString("spark"));
        QCOMPARE(crackers.timeline[1].t, 6);
        QCOMPARE(crackers.timeline[8].burst, QString("crack"));
        QCOMPARE(crackers.timeline[18].t, 1210);
        QVERIFY(qAbs(crackers.timeline[18].x - 0.692) < 1e-9);
        const FireworkPreset cannon = FireworkPresets::find("confetti_cannon");
        QVERIFY(cannon.local && cannon.launcher.enabled && cannon.launcher.anchorCharacter);
        QCOMPARE(cannon.bursts["ribbons"].pieces.size(), 8);
        QCOMPARE(FireworkPresets::find("chrysanthemum").timeline.size(), 8);

        const FireworkPreset none = FireworkPresets::find("paper_plane_landing");
        QVERIFY(!none.valid);
        QCOMPARE(none.durationMs, 3500);
        QCOMPARE(none.trail, 0.86);
        QCOMPARE(none.launcher.x, 0.5);
        QCOMPARE(none.launcher.h, 0.22);
        QCOMPARE(none.core, QColor(Qt::white));
        qunsetenv("MB_FIREWORK_DIR");
    }

    // One folder of files, each trying one rule; the registry is read once over all of them.
    void filesReadByTheRules()
    {
        Test::TestProfile profile;
        FireworkDir dir;
        writeFile(dir.path("bom.json"), "\xEF\xBB\xBF" + presetJson("bom"));
        writeFile(dir.path("short.json"), presetJson("short", ",\"durationMs\":50,\"trail\":1.5"));
        writeFile(dir.path("long.json"), presetJson("long", ",\"durationMs\":900000,\"trail\":-1"));
        writeFile(dir.path("frac.json"), presetJson("frac", ",\"durationMs\":1200.5"));
        writeFile(dir.path("life1.json"), presetJson("life1", {}, ",\"life\":[900],\"size\":[0,2],\"elong\":0.01"));
        writeFile(dir.path("life2.json"), presetJson("life2", {}, ",\"life\":[1200,800],\"size\":[3,2],\"drag\":1.2"));
        writeFile(dir.path("cone.json"), presetJson("cone", {}, ",\"cone\":[-30,-64],\"count\":9000000,\"spin\":4"));
        writeFile(dir.path("conestr.json"), presetJson("conestr", {}, ",\"cone\":\"up\",\"count\":0,\"spawnRadius\":-3"));
        writeFile(dir.path("pal.json"), presetJson("pal", ",\"palette\":[\"nocolour\",12],\"core\":\"bogus\""));
        writeFile(dir.path("pal2.json"), presetJson("pal2", ",\"palette\":[\"#102030\",\"red\"],\"core\":\"#abcdef\""));
        writeFile(dir.path("shell.json"), presetJson("shell", {}, {}, ",\"type\":\"Shell\""));
        writeFile(dir.path("shell2.json"), "{\"id\":\"shell2\",\"bursts\":{\"b\":5},\"timeline\":[{\"burst\":\"b\","
                                           "\"type\":\"shell\",\"x\":\"left\",\"y\":0.3,\"sound\":\"  boom \"}]}");
        writeFile(dir.path("launch.json"),
                  presetJson("launch", ",\"launcher\":{\"art\":\" tube \",\"x\":7,\"h\":0.001,\"tilt\":95}"));
        writeFile(dir.path("launch2.json"),
                  presetJson("launch2", ",\"launcher\":{\"art\":\"c\",\"anchor\":\"character\",\"x\":-7,\"h\":9}"));
        writeFile(dir.path("pieces.json"), presetJson("pieces", {}, ",\"pieces\":[\"star\",\"Star\",\"dot\",\"dot\",3]"));

        QCOMPARE(FireworkPresets::loadMessages(), QStringList());
        QVERIFY(FireworkPresets::find("bom").valid);
        QCOMPARE(FireworkPresets::find("bom").name, QString("bom"));
        QCOMPARE(FireworkPresets::find("bom").palette,
                 QVector<QColor>({QColor(255, 214, 90), QColor(255, 166, 58), QColor(255, 120, 80), QColor(255, 235, 140)}));
        QCOMPARE(FireworkPresets::find("short").durationMs, 200);
        QCOMPARE(FireworkPresets::find("short").trail, 0.99);
        QCOMPARE(FireworkPresets::find("long").durationMs, 60000);
        QCOMPARE(FireworkPresets::find("long").trail, 0.0);
        QCOMPARE(FireworkPresets::find("frac").durationMs, 3500);

        const FireworkBurst life1 = FireworkPresets::find("life1").bursts["b"];
        QCOMPARE(QPair(life1.lifeMin, life1.lifeMax), QPair(900, 900));
        QCOMPARE(QPair(life1.sizeMin, life1.sizeMax), QPair(1.0, 2.0));
        QCOMPARE(life1.elong, 1.0);
        const FireworkBurst life2 = FireworkPresets::find("life2").bursts["b"];
        QCOMPARE(QPair(life2.lifeMin, life2.lifeMax), QPair(1200, 1200));
        QCOMPARE(QPair(life2.sizeMin, life2.sizeMax), QPair(3.0, 3.0));
        QCOMPARE(life2.drag, 1.0);
        const FireworkBurst cone = FireworkPresets::find("cone").bursts["b"];
        QVERIFY(cone.hasCone);
        QCOMPARE(QPair(cone.coneMin, cone.coneMax), QPair(-64.0, -30.0));
        QCOMPARE(cone.count, 5000);
        QCOMPARE(cone.spin, 1.0);
        const FireworkBurst conestr = FireworkPresets::find("conestr").bursts["b"];
        QVERIFY(!conestr.hasCone);
        QCOMPARE(conestr.count, 1);
        QCOMPARE(conestr.spawnRadius, 0.0);

        QCOMPARE(FireworkPresets::find("pal").palette.size(), 4);
        QCOMPARE(FireworkPresets::find("pal").core, QColor(Qt::white));
        QCOMPARE(FireworkPresets::find("pal2").palette, QVector<QColor>({QColor("#102030"), QColor(Qt::red)}));
        QCOMPARE(FireworkPresets::find("pal2").core, QColor("#abcdef"));

        QVERIFY(!FireworkPresets::find("shell").timeline[0].isShell);
        QCOMPARE(FireworkPresets::find("shell").timeline[0].t, 5);
        const FireworkPreset shell2 = FireworkPresets::find("shell2");
        QVERIFY(shell2.bursts["b"].valid);
        QCOMPARE(shell2.bursts["b"].count, 80);
        const FireworkEvent entry = shell2.timeline[0];
        QVERIFY(entry.isShell);
        QCOMPARE(entry.t, 0);
        QCOMPARE(QPair(entry.x, entry.y), QPair(-1.0, 0.3));
        QCOMPARE(QPair(entry.shellSpeed, entry.fuseMs), QPair(10.0, 640));
        QCOMPARE(entry.sound, QString("boom"));

        const FireworkLauncher free = FireworkPresets::find("launch").launcher;
        QVERIFY(free.enabled && !free.anchorCharacter);
        QCOMPARE(free.art, QString("tube"));
        QCOMPARE(QPair(free.x, free.h), QPair(1.0, 0.02));
        QCOMPARE(free.tilt, 80.0);
        const FireworkLauncher anchored = FireworkPresets::find("launch2").launcher;
        QVERIFY(anchored.anchorCharacter);
        QCOMPARE(QPair(anchored.x, anchored.h), QPair(-3.0, 4.0));
        QCOMPARE(FireworkPresets::find("pieces").bursts["b"].pieces, QVector<int>({PieceStar, PieceDot, PieceDot}));
    }

    void rejectedFilesAreReportedAndSkipped_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no id") << presetJson("").replace("\"id\":\"\"", "\"name\":\"n\"") << "missing 'id'";
        QTest::newRow("id not a string") << presetJson("x").replace("\"x\"", "7") << "missing 'id'";
        QTest::newRow("unknown burst") << presetJson("x").replace("\"burst\":\"b\"", "\"burst\":\"q\"")
                                       << "timeline[0] references unknown burst 'q'";
        QTest::newRow("event without burst") << presetJson("x").replace("\"burst\":\"b\"", "\"type\":\"shell\"")
                                             << "timeline[0]: event without 'burst'";
        QTest::newRow("no bursts") << QByteArray("{\"id\":\"x\",\"bursts\":{},\"timeline\":[{\"burst\":\"b\"}]}")
                                   << "no bursts";
        QTest::newRow("empty timeline") << QByteArray("{\"id\":\"x\",\"bursts\":{\"b\":{}},\"timeline\":[]}")
                                        << "empty timeline";
        QTest::newRow("not json") << QByteArray("{\"id\":") << "json: unterminated object";
        QTest::newRow("array root") << QByteArray("[1]") << "root is not an object";
        QByteArray longTimeline = "{\"id\":\"x\",\"bursts\":{\"b\":{}},\"timeline\":[";
        for (int i = 0; i < 1001; ++i)
            longTimeline += QByteArray(i ? "," : "") + "{\"burst\":\"b\"}";
        QTest::newRow("timeline too long") << longTimeline + "]}" << "timeline too long";
        QTest::newRow("file too large") << presetJson("x", ",\"pad\":\"" + QByteArray(1024 * 1024, 'a') + "\"")
                                        << "file too large";
    }
    void rejectedFilesAreReportedAndSkipped()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        Test::TestProfile profile;
        FireworkDir dir;
        writeFile(dir.path("b.json"), content);
        writeFile(dir.path("c.json"), presetJson("good"));
        QCOMPARE(FireworkPresets::loadMessages(), QStringList({"b.json: " + reason}));
        QCOMPARE(FireworkPresets::all().size(), 7);
        QVERIFY(FireworkPresets::find("good").valid);
    }

    void laterFileReplacesABuiltInInPlace()
    {
        Test::TestProfile profile;
        FireworkDir dir;
        writeFile(dir.path("b.json"), presetJson("willow", ",\"name\":\"from b\""));
        writeFile(dir.path("a.json"), presetJson("willow", ",\"name\":\"from a\""));
        writeFile(dir.path("C.JSON"), presetJson("extra"));
        writeFile(dir.path("d.json"), presetJson("ring_salute").replace("\"burst\":\"b\"", "\"burst\":\"q\""));
        writeFile(dir.path("notes.txt"), presetJson("ignored"));
        QCOMPARE(FireworkPresets::all().first(), QString("willow"));
        QCOMPARE(FireworkPresets::all().last(), QString("extra"));
        QCOMPARE(FireworkPresets::all().size(), 7);
        QCOMPARE(FireworkPresets::find("willow").name, QString("from b"));
        QCOMPARE(FireworkPresets::find("willow").timeline.size(), 1);
        // A broken file with a built-in's id leaves the built-in.
        QCOMPARE(FireworkPresets::find("ring_salute").timeline.size(), 3);
        QCOMPARE(FireworkPresets::directory(), QDir::cleanPath(dir.path(".")));
    }

    void aMissingForcedFolderLeavesTheBuiltInsOnly()
    {
        Test::TestProfile profile;
        // The shipped folder beside the program exists, yet is not tried.
        qputenv("MB_FIREWORK_DIR", (profile.root() + "/gone").toUtf8());
        QCOMPARE(FireworkPresets::directory(), QString());
        QCOMPARE(FireworkPresets::all().size(), 6);
        qunsetenv("MB_FIREWORK_DIR");
    }

    void theShippedLandingShowIsLocal()
    {
        Test::TestProfile profile;
        qputenv("MB_FIREWORK_DIR", qgetenv("MB_SOURCE_DIR") + "/resources/fireworks");
        QCOMPARE(FireworkPresets::loadMessages(), QStringList());
        const FireworkPreset landing = FireworkPresets::find("paper_plane_landing");
        QVERIFY(landing.valid && landing.local);
        qunsetenv("MB_FIREWORK_DIR");
    }
};

MB_TEST_MAIN(FireworkPresetsTest)
#include "FireworkPresetsTest.moc"
