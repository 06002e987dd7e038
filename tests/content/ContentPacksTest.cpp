#include "content/ArtManager.h"
#include "content/ContentManager.h"
#include "content/ContentStore.h"
#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

using Core::ContentManager;
using Core::ContentPackEntry;
using Core::ContentStore;

namespace {
const char kPack[] = "{\"category\":\"CatTrivia\",\"items\":[{\"text\":\"t\"}]}";
const char kBadCatalogue[] =
    "{\"packs\":{\"tips.json\":{\"sha256\":\"x\",\"size\":9999},\"far.json\":{\"url\":\"//far.example/x\"}}}";
} // namespace

class ContentPacksTest : public QObject
{
    Q_OBJECT

    static QString packDir() { return Core::ConfigManager::instance()->dataDir() + "/content"; }

    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static ContentPackEntry entry(const QString& name)
    {
        return ContentPackEntry{name, "", 0, "/api/content/file/" + name};
    }

    static QStringList names(const QList<ContentPackEntry>& entries)
    {
        QStringList list;
        for (const ContentPackEntry& e : entries)
            list << e.rel;
        return list;
    }

    static bool waitForLog(const Test::TestProfile& profile, const QString& line)
    {
        return QTest::qWaitFor([&] { return profile.logText().contains(line); }, 5000);
    }

private slots:
    void packContent_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("items") << QByteArray(kPack) << true;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + kPack << true;
        QTest::newRow("empty items") << QByteArray("{\"items\":[]}") << false;
        QTest::newRow("no items") << QByteArray("{\"category\":\"CatTrivia\"}") << false;
        QTest::newRow("items not an array") << QByteArray("{\"items\":{\"text\":\"t\"}}") << false;
        QTest::newRow("top-level array") << QByteArray("[{\"items\":[1]}]") << false;
        QTest::newRow("not JSON") << QByteArray("items: [1]") << false;
    }
    void packContent()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        Test::TestProfile profile;
        QSignalSpy ready(ContentStore::instance(), &ContentStore::packReady);
        QCOMPARE(ContentStore::instance()->stagePack("x.json", body, ""), accepted);
        if (accepted) {
            QCOMPARE(contents(packDir() + "/x.json"), body);   // byte for byte, mark included
            QCOMPARE(ready.count(), 1);
        } else {
            QVERIFY(profile.logText().contains("[D][Content] refusing malformed pack x.json"));
            QVERIFY(!QFileInfo::exists(packDir() + "/x.json"));
        }
        QVERIFY(!QFileInfo::exists(packDir() + "/x.json.part"));
    }

    void catalogueKeepsFlatJsonNames()
    {
        Test::TestProfile profile;
        ContentStore* store = ContentStore::instance();
        store->setCatalog({entry("a/b.json"), entry("notes.txt"), entry("X.JSON"), entry("..x.json"),
                           entry("c:x.json"), entry("back\\x.json"), entry(""), entry("tips.json")});
        QCOMPARE(names(store->entries()), (QStringList{"X.JSON", "tips.json"}));
        QVERIFY(!store->stagePack("a/b.json", kPack, ""));
    }

    void retiredPacks_data()
    {
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<bool>("contentDirSet");
        QTest::addColumn<bool>("deletedByHand");
        QTest::addColumn<bool>("oldKept");
        QTest::newRow("dropped: deleted") << QStringList{"new.json"} << false << false << false;
        QTest::newRow("dropped under MB_CONTENT_DIR: kept") << QStringList{"new.json"} << true << false << true;
        QTest::newRow("empty catalogue retires nothing") << QStringList() << false << false << true;
        QTest::newRow("still listed: kept") << QStringList{"old.json", "new.json"} << false << false << true;
        QTest::newRow("gone already: record dropped") << QStringList{"new.json"} << false << true << false;
    }
    void retiredPacks()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(bool, contentDirSet);
        QFETCH(bool, deletedByHand);
        QFETCH(bool, oldKept);
        Test::TestProfile profile;
        const QString dir = contentDirSet ? profile.root() + "/packs" : packDir();
        if (contentDirSet)
            qputenv("MB_CONTENT_DIR", dir.toLocal8Bit());
        ContentStore* store = ContentStore::instance();
        QVERIFY(store->stagePack("old.json", kPack, ""));
        writeFile(dir + "/mine.json", kPack);   // never recorded
        if (deletedByHand)
            QVERIFY(QFile::remove(dir + "/old.json"));
        QList<ContentPackEntry> entries;
        for (const QString& name : catalogue)
            entries << entry(name);
        store->setCatalog(entries);
        store->setCatalog(entries);

        QCOMPARE(QFileInfo::exists(dir + "/old.json"), oldKept && !deletedByHand);
        QVERIFY(QFileInfo::exists(dir + "/mine.json"));
        const QString log = profile.logText();
        QCOMPARE(log.count("[D][Content] dropped retired pack old.json"), oldKept ? 0 : 1);
        // With its record gone, the pack is pending again should the catalogue list it once more.
        store->setCatalog({entry("old.json")});
        QCOMPARE(store->pendingDownloads().isEmpty(), oldKept && !deletedByHand);
        qunsetenv("MB_CONTENT_DIR");
    }

    void clientStagesPacksForTheNextStart()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("content/files/tips.json", kPack);
        server.writeDataFile("content/files/empty.json", "{\"items\":[]}");
        ContentStore::instance()->stagePack("old.json", kPack, "");
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        ContentManager::instance()->setTimeScale(0.05);
        ContentManager::instance()->start();
        QVERIFY(waitForLog(profile, "[D][Content] pack staged tips.json (next launch)"));
        QVERIFY(waitForLog(profile, "[D][Content] save failed empty.json"));
        const QString log = profile.logText();
        QVERIFY(log.indexOf("refusing malformed pack empty.json") < log.indexOf("save failed empty.json"));
        // The dropped pack went before the catalogue's downloads were asked for.
        QVERIFY(log.indexOf("dropped retired pack old.json") < log.indexOf("pack staged tips.json"));
        QCOMPARE(contents(packDir() + "/tips.json"), QByteArray(kPack));
        QVERIFY(!QFileInfo::exists(packDir() + "/old.json"));
        // The refused pack is fetched again with the next catalogue; the staged one is not.
        ContentManager::instance()->fetchCatalog();
        QTRY_COMPARE_WITH_TIMEOUT(profile.logText().count("save failed empty.json"), 2, 5000);
        int tips = 0;
        for (const StandIn::RecordedRequest& r : server.requests())
            tips += r.path == "/api/content/file/tips.json";
        QCOMPARE(tips, 1);
    }

    void clientRefusesBadDownloads()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("content/files/tips.json", kPack);
        server.writeDataFile("content/catalog.json", kBadCatalogue);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        ContentManager::instance()->setTimeScale(0.05);
        ContentManager::instance()->start();
        QVERIFY(waitForLog(profile, "[D][Content] size mismatch tips.json"));
        QVERIFY(waitForLog(profile, "[D][Content] pack net err 0 far.json"));
        server.writeDataFile("content/catalog.json", "{}");
        ContentManager::instance()->fetchCatalog();
        QVERIFY(waitForLog(profile, "[D][Content] catalog reply had no packs object"));
        QCOMPARE(ContentStore::instance()->entries().size(), 2);
    }

    void contentComesFourSecondsAfterShopArt()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        // 12 s become 1.2 s and 16 s 1.6 s.
        Core::ArtManager::instance()->setTimeScale(0.1);
        ContentManager::instance()->setTimeScale(0.1);
        QElapsedTimer clock;
        clock.start();
        Core::ArtManager::instance()->start();
        ContentManager::instance()->start();
        qint64 art = -1;
        qint64 content = -1;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const StandIn::RecordedRequest& r : server.requests()) {
                    if (r.path == "/api/shopart/catalog" && art < 0)
                        art = clock.elapsed();
                    if (r.path == "/api/content/catalog" && content < 0)
                        content = clock.elapsed();
                }
                return art >= 0 && content >= 0;
            },
            5000));
        QVERIFY2(art >= 1150, qPrintable(QString::number(art)));
        QVERIFY2(content >= 1550, qPrintable(QString::number(content)));
        QVERIFY2(content - art >= 300, qPrintable(QString::number(content - art)));
    }
};

MB_TEST_MAIN(ContentPacksTest)
#include "ContentPacksTest.moc"
