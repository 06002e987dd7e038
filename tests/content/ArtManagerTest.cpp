#include "content/ArtManager.h"
#include "content/ArtStore.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Network.h"
#include "core/ServerAddress.h"
#include "tests/support/EventLoopProbe.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sys/mount.h>

using Core::ArtManager;
using Core::ArtStore;

class ArtManagerTest : public QObject
{
    Q_OBJECT

    // 12 s become 600 ms, the retries 250 and 750 ms, the 20 s limit 1 s, the 30-minute timer 90 s.
    static constexpr double kScale = 0.05;

    static QString sha(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QString cached(const QString& rel)
    {
        return Core::ConfigManager::instance()->dataDir() + "/shopart_images/" + rel;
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

    static ArtManager* startClient(const QString& base, double scale = kScale)
    {
        ServerAddress::instance().setServerBaseUrl(base);
        ArtManager* client = ArtManager::instance();
        client->setTimeScale(scale);
        client->start();
        return client;
    }

    static void waitForLog(const Test::TestProfile& profile, const QString& line)
    {
        QVERIFY2(QTest::qWaitFor([&] { return profile.logText().contains(line); }, 12000),
                 qPrintable(line + " not in:\n" + profile.logText()));
    }

    // Bytes this process has handed to write() so far.
    static qint64 bytesWritten()
    {
        QFile io("/proc/self/io");
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("wchar:"))
                return line.mid(6).trimmed().toLongLong();
        }
        return -1;
    }

    static int repliesRunning()
    {
        const QList<QNetworkReply*> replies = Core::Network::manager()->findChildren<QNetworkReply*>();
        return int(std::count_if(replies.cbegin(), replies.cend(), [](QNetworkReply* r) { return r->isRunning(); }));
    }

private slots:
    void downloads_data()
    {
        // The catalogue member of "icons/food_pie.png"; %1 is the served file's digest, %2 its size.
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("served");      // null: no file on the server
        QTest::addColumn<QString>("logLine");        // empty: stored, and nothing is logged for it
        QTest::addColumn<QString>("requestPath");    // empty: none sent for the file

        const QByteArray pie = "pie picture bytes";
        const QString path = "/api/shopart/file/icons/food_pie.png";
        QTest::newRow("verified, default download path") << R"({"sha256":"%1","size":%2})" << pie << "" << path;
        QTest::newRow("own download path") << R"({"sha256":"%1","url":"/files/pie.png"})" << pie << ""
                                           << "/files/pie.png";
        QTest::newRow("no digest: taken as it is") << R"({"size":99999})" << pie << "" << path;
        QTest::newRow("size 0: digest only") << R"({"sha256":"%1","size":0})" << pie << "" << path;
        QTest::newRow("short body") << R"({"sha256":"%1","size":99})" << pie << "size mismatch icons/food_pie.png"
                                    << path;
        QTest::newRow("other digest") << QString(R"({"sha256":"%1"})").arg(QString(64, 'a')) << pie
                                      << "sha mismatch icons/food_pie.png" << path;
        QTest::newRow("upper-case digest") << QString(R"({"sha256":"%1"})").arg(sha(pie).toUpper()) << pie
                                           << "sha mismatch icons/food_pie.png" << path;
        QTest::newRow("no digest: a stale size is no reason") << R"({"size":4})" << pie << "" << path;
        // The pie's 17 bytes, one past the size and far past it (the long one is cut at its headers).
        QTest::newRow("body a byte long") << R"({"sha256":"%1","size":16})" << pie
                                          << "size mismatch icons/food_pie.png" << path;
        QTest::newRow("body far too long") << R"({"sha256":"%1","size":4})" << pie
                                           << "size mismatch icons/food_pie.png" << path;
        QTest::newRow("missing on the server") << R"({"sha256":"%1"})" << QByteArray()
                                               << "art net err 203 icons/food_pie.png" << path;
        QTest::newRow("another host") << R"({"url":"//other.example/x.png"})" << pie
                                      << "art net err 0 icons/food_pie.png" << "";
        QTest::newRow("user info trick") << R"({"url":"@other.example/x.png"})" << pie
                                         << "art net err 0 icons/food_pie.png" << "";
        QTest::newRow("not an object: default path") << R"("x")" << pie << "" << path;
    }
    void downloads()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, served);
        QFETCH(QString, logLine);
        QFETCH(QString, requestPath);
        Test::TestProfile profile;
        Test::StandInServer server;
        if (!served.isNull()) {
            server.writeDataFile("shopart/files/icons/food_pie.png", served);
            server.writeDataFile("files/pie.png", served);
        }
        const QString value = member.contains("%1") ? member.arg(sha(served), QString::number(served.size())) : member;
        server.writeDataFile("shopart/catalog.json", QString(R"({"art":{"icons/food_pie.png":%1}})").arg(value).toUtf8());
        QSignalSpy ready(ArtStore::instance(), &ArtStore::artReady);
        startClient(server.baseUrl());

        if (logLine.isEmpty()) {
            QVERIFY(ready.wait(5000));
            QCOMPARE(contents(cached("icons/food_pie.png")), served);
            QVERIFY(ArtStore::instance()->pendingDownloads().isEmpty());
        } else {
            waitForLog(profile, "[D][Art] " + logLine);
            QVERIFY(!QFileInfo::exists(cached("icons/food_pie.png")));
            QCOMPARE(ArtStore::instance()->pendingDownloads().size(), 1);
        }
        QCOMPARE(requested(server, "/api/shopart/catalog").size(), 1);
        QStringList files = requested(server, "/api/shopart/file/") + requested(server, "/files/");
        QCOMPARE(files, requestPath.isEmpty() ? QStringList() : QStringList{requestPath});
    }

    void allPendingAtOnceAndOncePerFile()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        for (const char* name : {"a.png", "b.png", "c.png"})
            server.writeDataFile(QString("shopart/files/icons/") + name, name);
        server.setDelay("/api/shopart/file/", 400);
        QSignalSpy ready(ArtStore::instance(), &ArtStore::artReady);
        // Slower, so the delayed files stay well within their time limit.
        ArtManager* client = startClient(server.baseUrl(), 0.1);
        QTRY_COMPARE_WITH_TIMEOUT(requested(server, "/api/shopart/file/").size(), 3, 3000);
        QCOMPARE(ready.count(), 0);   // all three under way together
        // A second catalogue while the three run asks for none of them again.
        client->fetchCatalog();
        QTRY_COMPARE_WITH_TIMEOUT(requested(server, "/api/shopart/catalog").size(), 2, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 3, 5000);
        QCOMPARE(requested(server, "/api/shopart/file/").size(), 3);
        QCOMPARE(contents(cached("icons/b.png")), QByteArray("b.png"));
        // Stored and unchanged: the next catalogue fetches nothing.
        client->fetchCatalog();
        QTRY_COMPARE_WITH_TIMEOUT(requested(server, "/api/shopart/catalog").size(), 3, 3000);
        // No download may follow the unchanged catalogue.
        QTest::qWait(100);
        QCOMPARE(requested(server, "/api/shopart/file/").size(), 3);
    }

    // A catalogue of many files: a few under way at a time, the index written once per batch rather
    // than once per file, and the event loop never held long.
    void largeCatalogueDownloadsInBatches()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the in-process stand-in serves a 400-file catalogue past the client's time-out under the sanitizers");
#endif
        Test::TestProfile profile;
        Test::StandInServer server;
        constexpr int files = 400;
        constexpr int fileBytes = 16 * 1024;
        for (int i = 0; i < files; ++i)
            server.writeDataFile(QString("shopart/files/many/%1.png").arg(i, 4, 10, QChar('0')),
                                 QByteArray(fileBytes, char('a' + i % 26)) + QByteArray::number(i));
        QSignalSpy ready(ArtStore::instance(), &ArtStore::artReady);
        int mostOpen = 0;
        int ticks = 0;
        Test::EventLoopProbe probe([&mostOpen, &ticks] {
            mostOpen = std::max(mostOpen, repliesRunning());
            ++ticks;
        });
        const qint64 writtenBefore = bytesWritten();
        startClient(server.baseUrl());
        QTRY_VERIFY_WITH_TIMEOUT(requested(server, "/api/shopart/catalog").size() == 1, 5000);
        probe.start();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), files, 30000);
        // A few ticks past the last file, so a stall closing the last batch is measured too.
        const int ticksAtLast = ticks;
        QTRY_VERIFY(ticks >= ticksAtLast + 3);
        probe.stop();
        const qint64 written = bytesWritten() - writtenBefore;

        QVERIFY(ArtStore::instance()->pendingDownloads().isEmpty());
        QVERIFY2(mostOpen <= ArtManager::kMaxInFlight, qPrintable(QString::number(mostOpen)));
        QVERIFY2(probe.longestStepMs() < 200,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms of work").arg(probe.longestStepMs())));
        // The files themselves, their index a few times, the log: nowhere near one index per file.
        const qint64 payload = qint64(files) * fileBytes;
        QVERIFY2(written < 2 * payload, qPrintable(QStringLiteral("%1 bytes written for %2").arg(written).arg(payload)));
        Core::Singletons::resetAll();
        QVERIFY(ArtStore::instance()->pendingDownloads().isEmpty());
    }

    void catalogueAskingPastTheStoreCapIsCut()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        for (int i = 0; i < 10; ++i)
            server.writeDataFile(QString("shopart/files/big/%1.png").arg(i), QByteArray(40 * 1024, char('0' + i)));
        QSignalSpy ready(ArtStore::instance(), &ArtStore::artReady);
        ArtManager* client = ArtManager::instance();
        client->setStoreCap(100 * 1024);
        startClient(server.baseUrl());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 5000);
        // Nothing past the cap follows.
        QTest::qWait(200);
        QCOMPARE(ready.count(), 2);
        QCOMPARE(requested(server, "/api/shopart/file/").size(), 2);
        QCOMPARE(profile.logText().count("[W][Art] catalogue asks for 0.4 MiB in 10 files, more than the store's cap of "
                                         "0.1 MiB: 8 files are not downloaded"),
                 1);
    }

    // A catalogue larger than the disk of the profile: the batch stops while the reserve is still free,
    // with one warning, rather than filling the disk and failing every file after.
    void catalogueStopsBeforeTheDiskFills()
    {
        Test::TestProfile profile;
        const QString folder = profile.configDir();
        QVERIFY(QDir().mkpath(folder));
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m") != 0)
            QSKIP("this test process may not mount a file system");
        const auto unmount = qScopeGuard([&folder] {
            Core::Singletons::resetAll();
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        });
        Test::StandInServer server;
        constexpr int files = 100;
        for (int i = 0; i < files; ++i)
            server.writeDataFile(QString("shopart/files/shelf/%1.png").arg(i, 4, 10, QChar('0')),
                                 QByteArray(64 * 1024, char('a' + i % 26)) + QByteArray::number(i));
        QSignalSpy ready(ArtStore::instance(), &ArtStore::artReady);
        // A hundred entries take the stand-in longer than the shortest time-out to serve under the
        // sanitizers on a loaded machine: give the catalogue five seconds, not one.
        startClient(server.baseUrl(), 0.25);
        waitForLog(profile, "[W][Art] downloads into " + ArtStore::instance()->cacheDir() + " stopped");
        // The files under way when the batch stopped are written or dropped.
        QTRY_COMPARE_WITH_TIMEOUT(repliesRunning(), 0, 5000);
        const Core::FileIo::DiskSpace space = Core::FileIo::diskSpace(folder);
        QVERIFY(space.known);
        QVERIFY2(space.freeBytes >= ArtManager::reserveFor(space.totalBytes), qPrintable(QString::number(space.freeBytes)));
        QVERIFY(ready.count() > 0 && ready.count() < files);
        const QString log = profile.logText();
        QCOMPARE(log.count("[W][Art] downloads into "), 1);
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral(
                     "stopped, it would leave less than 0\\.2 MiB free: \\d+ files \\(at least \\d+\\.\\d MiB\\) not "
                     "downloaded, 0\\.\\d MiB free"))),
                 qPrintable(log));
        QVERIFY(!log.contains("save failed"));
        // Nor does another catalogue get past the reserve: it stops at its first file and stores none.
        // Its warning may read word for word as the first, which the log does not repeat.
        const int stored = ready.count();
        const int asked = requested(server, "/api/shopart/file/").size();
        ArtManager::instance()->fetchCatalog();
        QTRY_VERIFY_WITH_TIMEOUT(requested(server, "/api/shopart/file/").size() > asked, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(repliesRunning(), 0, 5000);
        QCOMPARE(ready.count(), stored);
        QVERIFY(Core::FileIo::diskSpace(folder).freeBytes >= ArtManager::reserveFor(space.totalBytes));
    }

    void failedWriteNamesItsReason()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("shopart/files/icons/a.png", "a");
        QVERIFY(QDir().mkpath(cached("icons/a.png")));
        startClient(server.baseUrl());
        waitForLog(profile, "[D][Art] save failed icons/a.png: ");
        QVERIFY(profile.logText().contains(QRegularExpression("save failed icons/a.png: \\S")));
    }

    void catalogueWithoutArt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("entries");   // after it; -1: unchanged, with the log line
        QTest::newRow("empty object") << QByteArray("{}") << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1;
        QTest::newRow("array") << QByteArray("[]") << -1;
        QTest::newRow("empty art") << QByteArray(R"({"art":{}})") << 0;
        QTest::newRow("art not an object") << QByteArray(R"({"art":[1]})") << 0;
    }
    void catalogueWithoutArt()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, entries);
        Test::TestProfile profile;
        Test::StandInServer server;
        ArtStore::instance()->setCatalog({Core::ArtEntry{"icons/a.png", "", 0, "/x"}});
        server.writeDataFile("shopart/catalog.json", body);
        QSignalSpy changed(ArtStore::instance(), &ArtStore::catalogChanged);
        startClient(server.baseUrl());
        if (entries < 0) {
            waitForLog(profile, "[D][Art] catalog reply had no art object");
            QCOMPARE(ArtStore::instance()->entries().size(), 1);
            QVERIFY(changed.isEmpty());
        } else {
            QVERIFY(changed.wait(5000));
            QCOMPARE(ArtStore::instance()->entries().size(), entries);
        }
    }

    void failedCatalogueIsRetriedTwice()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setStatus("/api/shopart/catalog", 500);
        QElapsedTimer clock;
        clock.start();
        startClient(server.baseUrl());
        QList<qint64> seen;
        const bool quietAfterThree = !QTest::qWaitFor(
            [&] {
                const int n = requested(server, "/api/shopart/catalog").size();
                while (seen.size() < n)
                    seen << clock.elapsed();
                return false;
            },
            3000);
        QVERIFY(quietAfterThree);
        QCOMPARE(seen.size(), 3);
        QVERIFY2(seen[1] - seen[0] >= 245, qPrintable(QString::number(seen[1] - seen[0])));
        QVERIFY2(seen[2] - seen[1] >= 745, qPrintable(QString::number(seen[2] - seen[1])));
        // The toolkit's name and text of the failure follow its number.
        QVERIFY(profile.logText().contains("[D][Art] catalog net err 401 (InternalServerError: "));
    }

    void slowRepliesAreAborted()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("shopart/files/icons/a.png", "a");
        server.setDelay("/api/shopart/file/", 4000);
        startClient(server.baseUrl());
        waitForLog(profile, "[D][Art] art net err 5 icons/a.png");
        server.setDelay("/api/shopart/catalog", 4000);
        ArtManager::instance()->fetchCatalog();
        waitForLog(profile, "[D][Art] catalog net err 5");
    }

    void oversizedFileIsCut_data()
    {
        QTest::addColumn<bool>("announced");   // the length is announced, else the body never ends
        QTest::newRow("announced past 16 MiB") << true;
        QTest::newRow("endless") << false;
    }
    void oversizedFileIsCut()
    {
        QFETCH(bool, announced);
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("shopart/files/icons/a.png", "a");
        server.writeDataFile("shopart/catalog.json", R"({"art":{"icons/a.png":{}}})");
        StandIn::Fault fault;
        fault.oversizeBytes = announced ? 17 * 1024 * 1024 : 0;
        fault.endless = !announced;
        server.setFault("/api/shopart/file/", fault);
        QElapsedTimer clock;
        clock.start();
        // 20 s become 10 s. An announced length past the cap ends the download at its headers; an
        // endless body is cut once 16 MiB have come, which a loaded machine may not finish first.
        startClient(server.baseUrl(), 0.5)->fetchCatalog();
        waitForLog(profile, "[D][Art] art net err 5 icons/a.png");
        if (announced)
            QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QFileInfo::exists(cached("icons/a.png")));
    }

    void noServerNoRequest()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile("shopart/files/icons/a.png", "a");
        ArtManager* client = startClient("");
        client->start();
        // Without a server nothing may be sent, neither at start nor on asking.
        QTest::qWait(800);
        client->fetchCatalog();
        QTest::qWait(100);
        QVERIFY(server.requests().isEmpty());
    }
};

MB_TEST_MAIN(ArtManagerTest)
#include "ArtManagerTest.moc"
