#include "content/GalleryManager.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

using Core::GalleryItem;
using Core::GalleryManager;
using Core::GalleryStore;

class GalleryTest : public QObject
{
    Q_OBJECT

    // The 20 s limit becomes 2 s.
    static constexpr double kScale = 0.1;

    static QByteArray picture(const char* format)
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    static quint32 crc32(const QByteArray& bytes)
    {
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : bytes) {
            crc ^= quint8(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

    // A well-formed PNG signature and header announcing `side` x `side`, and no picture data.
    static QByteArray hugePngHeader(quint32 side)
    {
        QByteArray chunk("IHDR");
        char dims[8];
        qToBigEndian(side, dims);
        qToBigEndian(side, dims + 4);
        chunk.append(dims, 8);
        chunk.append("\x08\x06\0\0\0", 5);
        char length[4];
        char crc[4];
        qToBigEndian(quint32(13), length);
        qToBigEndian(crc32(chunk), crc);
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(length, 4) + chunk + QByteArray(crc, 4);
    }

    static QString imageDir() { return Core::ConfigManager::instance()->dataDir() + "/gallery_images"; }
    static QString indexPath() { return Core::ConfigManager::instance()->dataDir() + "/gallery.json"; }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QJsonObject serverItem(const QString& id, qint64 saleEnd = 0)
    {
        return QJsonObject{{"id", id},
                           {"name", QString("N " + id)},
                           {"cost", 30.0},
                           {"lineart", QString("/files/" + id + "_l.png")},
                           {"color", QString("/files/" + id + "_c.png")},
                           {"sale_end", double(saleEnd)}};
    }

    static void serve(Test::StandInServer& server, const QJsonArray& items)
    {
        server.writeDataFile("gallery/catalog.json", QJsonDocument(QJsonObject{{"catalog", items}}).toJson());
        for (const QJsonValue& v : items) {
            const QString id = v.toObject().value("id").toString();
            server.writeDataFile("files/" + id + "_l.png", picture("PNG"));
            server.writeDataFile("files/" + id + "_c.png", picture("JPG"));
        }
    }

    static QStringList requested(const Test::StandInServer& server, const QString& prefix)
    {
        QStringList paths;
        for (const StandIn::RecordedRequest& r : server.requests()) {
            if (r.path.startsWith(prefix))
                paths << r.path;
        }
        return paths;
    }

    static GalleryManager* startClient(const QString& base)
    {
        ServerAddress::instance().setServerBaseUrl(base);
        GalleryManager* client = GalleryManager::instance();
        client->setTimeScale(kScale);
        client->start();
        return client;
    }

    static bool waitForLog(const Test::TestProfile& profile, const QString& line)
    {
        return QTest::qWaitFor([&] { return profile.logText().contains(line); }, 5000);
    }

    static qint64 localNoonSeconds(int daysFromToday)
    {
        return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(12, 0)).toSecsSinceEpoch();
    }

private slots:
    void fileStem_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stem");
        QTest::newRow("own stem") << "spring_bloom-2" << "spring_bloom-2";
        QTest::newRow("space dropped") << "a b" << "ab_17063";
        QTest::newRow("nothing left") << "!!" << "gal_420";
        QTest::newRow("letters of any script") << QString::fromUtf8("月亮猫") << QString::fromUtf8("月亮猫");
        QTest::newRow("climbing") << "../x" << "x_159be9";
    }
    void fileStem()
    {
        QFETCH(QString, id);
        QFETCH(QString, stem);
        QCOMPARE(GalleryStore::fileStem(id), stem);
    }

    void indexForms()
    {
        Test::TestProfile profile;
        writeFile(indexPath(), R"([{"id":"a","season":2,"cost":3.5,"sale_end":1700000000.9,"renewed":true,
                                   "lineart_file":"a_lineart.png"},{"id":""},{"id":7},{"name":"no id"}])");
        writeFile(imageDir() + "/a_lineart.png", picture("PNG"));
        GalleryStore* store = GalleryStore::instance();
        QCOMPARE(store->items().size(), 1);
        const GalleryItem& a = store->items()[0];
        QCOMPARE(a.season, 2);
        QCOMPARE(a.cost, 0);
        QCOMPARE(a.sale_end, qint64(1700000000));
        QVERIFY(a.renewed);
        QVERIFY(store->hasImage("a", false));
        QVERIFY(!store->hasImage("a", true));
        store->setCatalog(store->items());
        QFile file(indexPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(saved.value("items").toArray().size(), 1);
        QCOMPARE(saved.value("items").toArray()[0].toObject().value("lineart_file").toString(), QString("a_lineart.png"));
    }

    void damagedIndexIsSetAside()
    {
        Test::TestProfile profile;
        writeFile(indexPath(), "{\"items\": [");
        QVERIFY(GalleryStore::instance()->items().isEmpty());
        QVERIFY(QFileInfo::exists(indexPath() + ".bad"));
        GalleryStore::instance()->setCatalog({});
        QFile bad(indexPath() + ".bad");
        QVERIFY(bad.open(QIODevice::ReadOnly));
        QCOMPARE(bad.readAll(), QByteArray("{\"items\": ["));
    }

    void storedNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing") << "../secret.png";
        QTest::newRow("absolute") << "/etc/hostname";
        QTest::newRow("sub-folder") << "sub/a.png";
        QTest::newRow("hidden") << ".a.png";
    }
    void storedNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        Test::TestProfile profile;
        writeFile(Core::ConfigManager::instance()->dataDir() + "/secret.png", picture("PNG"));
        writeFile(imageDir() + "/sub/a.png", picture("PNG"));
        writeFile(imageDir() + "/.a.png", picture("PNG"));
        writeFile(indexPath(),
                  QJsonDocument(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "a"}, {"color_file", name}}}}})
                      .toJson());
        GalleryStore* store = GalleryStore::instance();
        QVERIFY(!store->hasImage("a", true));
        QVERIFY(store->readImage("a", true).isEmpty());
        QVERIFY(store->imagePath("a", true).isEmpty());
    }

    void storeImage()
    {
        Test::TestProfile profile;
        GalleryStore* store = GalleryStore::instance();
        QSignalSpy ready(store, &GalleryStore::imageReady);
        store->storeImage("ghost", true, picture("PNG"));
        QVERIFY(ready.isEmpty());
        GalleryItem item;
        item.id = "a b";
        store->setCatalog({item});
        const QByteArray jpeg = picture("JPG");
        store->storeImage("a b", true, jpeg);
        store->storeImage("a b", false, "not a picture");
        QCOMPARE(ready.count(), 2);
        QCOMPARE(store->items()[0].color_file, QString("ab_17063_color.jpeg"));
        QCOMPARE(store->items()[0].lineart_file, QString("ab_17063_lineart.png"));
        QCOMPARE(store->readImage("a b", true), jpeg);
        // Gone from disk: no picture, and empty bytes.
        QVERIFY(QFile::remove(imageDir() + "/ab_17063_color.jpeg"));
        QVERIFY(!store->hasImage("a b", true));
        QVERIFY(store->readImage("a b", true).isEmpty());
        QCOMPARE(QDir(imageDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ab_17063_lineart.png"});
    }

    void clientFetchesLineArtAndUnlockedColour()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        serve(server, {serverItem("locked"), serverItem("mine")});
        Core::ConfigManager::instance()->unlockGalleryItem("mine", 0, QDate());
        GalleryStore* store = GalleryStore::instance();
        QSignalSpy ready(store, &GalleryStore::imageReady);
        QSignalSpy updated(GalleryManager::instance(), &GalleryManager::catalogUpdated);
        GalleryManager* client = startClient(server.baseUrl());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 3, 5000);
        QCOMPARE(updated.count(), 1);
        QVERIFY(store->hasImage("locked", false));
        QVERIFY(!store->hasImage("locked", true));
        QVERIFY(store->hasImage("mine", true));
        QCOMPARE(store->items()[1].name, QString("N mine"));
        QCOMPARE(store->items()[1].cost, 30);

        // Just unlocked: its colour picture, once however often asked.
        server.setDelay("/files/locked_c", 100);
        client->ensureColorImage("locked");
        client->ensureColorImage("locked");
        QTRY_VERIFY_WITH_TIMEOUT(store->hasImage("locked", true), 5000);
        QCOMPARE(requested(server, "/files/locked_c.png").size(), 1);
        client->ensureColorImage("locked");
        QCOMPARE(requested(server, "/files/locked_c.png").size(), 1);

        // Left the catalogue: gone from the list, its pictures stay on disk.
        const QString kept = store->imagePath("mine", true);
        serve(server, {serverItem("locked")});
        client->fetchCatalog();
        QVERIFY(updated.wait(5000));
        QCOMPARE(store->items().size(), 1);
        QVERIFY(QFileInfo::exists(kept));
        // Everything present: the catalogue asks for no picture again.
        QCOMPARE(requested(server, "/files/").size(), 4);
    }

    void catalogueReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");   // -1: unchanged, logged, no catalogUpdated
        QTest::newRow("empty catalogue") << QByteArray(R"({"catalog":[]})") << 0;
        QTest::newRow("catalogue not an array") << QByteArray(R"({"catalog":{}})") << 0;
        QTest::newRow("number id skipped") << QByteArray(R"({"catalog":[{"id":5},{"id":"b"}]})") << 1;
        QTest::newRow("no catalogue") << QByteArray(R"({"items":[]})") << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    }
    void catalogueReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        Test::TestProfile profile;
        Test::StandInServer server;
        GalleryItem kept;
        kept.id = "kept";
        GalleryStore::instance()->setCatalog({kept});
        server.writeDataFile("gallery/catalog.json", body);
        QSignalSpy updated(GalleryManager::instance(), &GalleryManager::catalogUpdated);
        startClient(server.baseUrl());
        if (items < 0) {
            QVERIFY(waitForLog(profile, "[D][Gallery] catalog reply had no catalog array"));
            QCOMPARE(GalleryStore::instance()->items().size(), 1);
            QVERIFY(updated.isEmpty());
        } else {
            QVERIFY(updated.wait(5000));
            QCOMPARE(GalleryStore::instance()->items().size(), items);
        }
    }

    void seasons_data()
    {
        QTest::addColumn<int>("endsInDays");   // from today; 99: sale_end 0
        QTest::addColumn<int>("metaState");    // of the unlocked item before the catalogue
        QTest::addColumn<bool>("expired");
        QTest::newRow("ended yesterday") << -1 << 1 << true;
        QTest::newRow("ends today") << 0 << 1 << false;
        QTest::newRow("not limited") << 99 << 1 << false;
        QTest::newRow("already expired") << -1 << 2 << false;
    }
    void seasons()
    {
        QFETCH(int, endsInDays);
        QFETCH(int, metaState);
        QFETCH(bool, expired);
        Test::TestProfile profile;
        Test::StandInServer server;
        serve(server, {serverItem("limited", endsInDays == 99 ? 0 : localNoonSeconds(endsInDays))});
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->unlockGalleryItem("limited", 0, QDate());
        config->setGalleryState("limited", metaState);
        QSignalSpy updated(GalleryManager::instance(), &GalleryManager::catalogUpdated);
        startClient(server.baseUrl());
        QVERIFY(updated.wait(5000));
        QCOMPARE(profile.logText().contains("[D][Gallery] season passed: limited"), expired);
        QCOMPARE(config->galleryMeta().value(0).state, expired ? 2 : metaState);
    }

    void refusedPictures_data()
    {
        QTest::addColumn<QString>("lineart");   // download path of the line art
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("text") << "/files/a.png" << QByteArray("sold out") << "image decode failed for a";
        QTest::newRow("20000 x 20000 header") << "/files/a.png" << hugePngHeader(20000) << "image decode failed for a";
        QTest::newRow("empty") << "/files/a.png" << QByteArray("") << "image decode failed for a";
        QTest::newRow("missing") << "/files/none.png" << QByteArray("x") << "lineart image net err 203";
        QTest::newRow("another host") << "//other.example/a.png" << picture("PNG") << "lineart image net err 0";
        QTest::newRow("relative") << "files/a.png" << picture("PNG") << "lineart image net err 0";
    }
    void refusedPictures()
    {
        QFETCH(QString, lineart);
        QFETCH(QByteArray, served);
        QFETCH(QString, logLine);
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("files/a.png", served);
        server.writeDataFile("gallery/catalog.json",
                             QJsonDocument(QJsonObject{{"catalog", QJsonArray{QJsonObject{{"id", "a"}, {"lineart", lineart}}}}})
                                 .toJson());
        startClient(server.baseUrl());
        QVERIFY2(waitForLog(profile, "[D][Gallery] " + logLine), qPrintable(profile.logText()));
        QVERIFY(!GalleryStore::instance()->hasImage("a", false));
        QVERIFY(!QFileInfo::exists(imageDir()));
    }

    void slowPictureIsAborted()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        serve(server, {serverItem("a")});
        server.setDelay("/files/", 4000);
        startClient(server.baseUrl());
        QVERIFY(waitForLog(profile, "[D][Gallery] lineart image net err 5"));
    }

    void noServerNoRequest()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        GalleryItem item;
        item.id = "a";
        item.color_url = "/files/a.png";
        GalleryStore::instance()->setCatalog({item});
        GalleryManager* client = startClient("");
        client->fetchCatalog();
        client->ensureColorImage("a");
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(server.requests().isEmpty());
    }
};

MB_TEST_MAIN(GalleryTest)
#include "GalleryTest.moc"
