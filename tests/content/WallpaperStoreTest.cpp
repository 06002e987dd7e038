#include "companion/WallpaperCatalog.h"
#include "content/WallpaperStore.h"
#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "ui/SkinPictures.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

using Core::WallpaperStore;

class WallpaperStoreTest : public QObject
{
    Q_OBJECT

    static QByteArray picture(const char* format)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    static QByteArray fileBytes(const QString& path)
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

    // Acquires `id` and waits for its one report.
    static QList<QVariant> acquire(const QString& id)
    {
        QSignalSpy finished(WallpaperStore::instance(), &WallpaperStore::finished);
        WallpaperStore::instance()->acquire(id);
        if (finished.isEmpty())
            finished.wait(10000);
        return finished.value(0);
    }

private slots:
    // The picture of a wallpaper that ships beside the program is there already: no request, at once.
    void shippedPictureNeedsNoDownload()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        QSignalSpy finished(WallpaperStore::instance(), &WallpaperStore::finished);
        WallpaperStore::instance()->acquire("dawn_meadow");
        QCOMPARE(finished.value(0), (QList<QVariant>{"dawn_meadow", true, QString()}));
        QVERIFY(WallpaperStore::instance()->isDownloaded("dawn_meadow"));
        QVERIFY(!QFileInfo::exists(WallpaperStore::instance()->localPath("dawn_meadow")));
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!WallpaperStore::instance()->isDownloaded("snowy_cabin"));   // served, not shipped
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("base");       // %1: the stand-in's address
        QTest::addColumn<QByteArray>("served");  // null: nothing served
        // null: no file before; a file already there does not decode, else it would count as downloaded
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("reason");     // empty: stored

        const QByteArray jpeg = picture("JPG");
        QTest::newRow("jpeg") << "%1" << jpeg << QByteArray() << "";
        QTest::newRow("png kept under .jpg") << "%1" << picture("PNG") << QByteArray() << "";
        QTest::newRow("base ending in slashes") << "%1//" << jpeg << QByteArray() << "";
        QTest::newRow("empty file fetched again") << "%1" << jpeg << QByteArray("") << "";
        QTest::newRow("html page") << "%1" << QByteArray("<html>sold out</html>") << QByteArray() << "not_image";
        QTest::newRow("html keeps the old file") << "%1" << QByteArray("<html>") << QByteArray("") << "not_image";
        const QByteArray fakePng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
        QTest::newRow("starts like a png but does not decode") << "%1" << fakePng << QByteArray() << "not_image";
        QTest::newRow("a file that does not decode is fetched again") << "%1" << jpeg << fakePng << "";
        QTest::newRow("missing") << "%1" << QByteArray() << QByteArray() << "download_404";
        QTest::newRow("missing keeps the old file") << "%1" << QByteArray() << QByteArray("") << "download_404";
        QTest::newRow("no server") << "" << jpeg << QByteArray() << "no_server";
        QTest::newRow("lost connection") << "http://127.0.0.1:1" << jpeg << QByteArray("") << "download_0";
    }

    void downloads()
    {
        QFETCH(QString, base);
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, existing);
        QFETCH(QString, reason);
        Test::TestProfile profile;
        Test::StandInServer server;
        if (!served.isNull())
            server.writeDataFile("wallpapers/forest.jpg", served);
        ServerAddress::instance().setServerBaseUrl(base.contains("%1") ? base.arg(server.baseUrl()) : base);
        const QString path = WallpaperStore::instance()->localPath("forest");
        if (!existing.isNull())
            writeFile(path, existing);

        const QList<QVariant> report = acquire("forest");
        QCOMPARE(report, (QList<QVariant>{"forest", reason.isEmpty(), reason}));
        if (reason.isEmpty()) {
            QCOMPARE(fileBytes(path), served);
            QVERIFY(WallpaperStore::instance()->isDownloaded("forest"));
            const StandIn::RecordedRequest request = server.requests().value(0);
            QCOMPARE(request.path, QString("/api/wallpaper/file/wp_forest"));
            QCOMPARE(request.headers.value("x-mb-device"), Core::ConfigManager::instance()->deviceId());
        } else if (existing.isNull()) {
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QCOMPARE(fileBytes(path), existing);
        }
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
                 existing.isNull() && !reason.isEmpty() ? 0 : 1);
    }

    void secondAcquireWhileRunningAddsNothing()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("wallpapers/forest.jpg", picture("JPG"));
        server.setDelay("/api/wallpaper/", 300);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        QSignalSpy finished(WallpaperStore::instance(), &WallpaperStore::finished);
        WallpaperStore::instance()->acquire("forest");
        WallpaperStore::instance()->acquire("forest");
        QVERIFY(finished.wait(5000));
        // The second acquire may not finish a second time.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(server.requests().size(), 1);
        // On disk now: answered at once, without a request.
        WallpaperStore::instance()->acquire("forest");
        QCOMPARE(finished.count(), 2);
        QCOMPARE(server.requests().size(), 1);
    }

    void redirectToAnotherOriginIsNotFollowed()
    {
        Test::TestProfile profile;
        Test::StandInServer other;
        other.writeDataFile("wallpapers/forest.jpg", picture("JPG"));
        QTemporaryDir data;
        StandIn::HttpServer redirecting(data.path());
        const std::string target = QString(other.baseUrl() + "/api/wallpaper/file/wp_forest").toStdString();
        redirecting.get("/api/wallpaper/file/wp_forest",
                        [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
        const int port = redirecting.start("127.0.0.1", 0);
        QVERIFY(port > 0);
        ServerAddress::instance().setServerBaseUrl(QString("http://127.0.0.1:%1").arg(port));
        const QList<QVariant> report = acquire("forest");
        QCOMPARE(report.value(1).toBool(), false);
        QVERIFY(report.value(2).toString().startsWith("download_"));
        QVERIFY(other.requests().isEmpty());
        QVERIFY(!WallpaperStore::instance()->isDownloaded("forest"));
        redirecting.stop();
    }

    void invalidIdBuildsNoPath()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        QCOMPARE(acquire("../forest"), (QList<QVariant>{"../forest", false, "download_0"}));
        QVERIFY(WallpaperStore::instance()->localPath("../forest").isEmpty());
        QVERIFY(server.requests().isEmpty());
    }

    // A picture the painters once looked for and missed is there for them once its download is stored.
    void storedPictureReachesThePainters()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("wallpapers/forest.jpg", picture("JPG"));
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        const WallpaperDef forest =
            pictureWallpaper("forest", "Forest", WallpaperStore::instance()->localPath("forest"));
        QVERIFY(!skinHasPicture(&forest));
        QCOMPARE(acquire("forest").value(1).toBool(), true);
        QVERIFY(skinHasPicture(&forest));
    }
};

MB_TEST_MAIN(WallpaperStoreTest)
#include "WallpaperStoreTest.moc"
