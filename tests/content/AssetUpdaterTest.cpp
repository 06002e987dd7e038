#include "content/AssetManager.h"
#include "core/ServerAddress.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/ZipFixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using Core::AssetManager;

class AssetUpdaterTest : public QObject
{
    Q_OBJECT

    // 8 s become 400 ms, the retries 250 and 750 ms.
    static constexpr double kScale = 0.05;

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A downloaded character folder; with a manifest naming `version` when asked.
    static void installFolder(const QString& id, const QString& version, bool manifest)
    {
        const QString dir = AssetManager::installDir(id);
        writeFile(dir + "/config.json", QString(R"({"pet":{"id":"%1","version":"%2"}})").arg(id, version).toUtf8());
        if (manifest)
            writeFile(dir + "/manifest.json", QString(R"({"version":"%1"})").arg(version).toUtf8());
    }

    static void writeLedger(const Test::TestProfile& profile, const QStringList& ids)
    {
        QJsonArray characters;
        for (const QString& id : ids)
            characters.append(QJsonObject{{"id", id}, {"version", ""}});
        writeFile(profile.configDir() + "/mossbell/downloaded.json",
                  QJsonDocument(QJsonObject{{"version", 1}, {"characters", characters}}).toJson());
    }

    static QByteArray package(const QString& id, const QString& version)
    {
        return Test::makePackage(id, version, version, {{"sprites/idle.png", "sheet of " + id.toUtf8()}});
    }

    static QStringList packageRequests(const Test::StandInServer& server)
    {
        QStringList ids;
        for (const StandIn::RecordedRequest& r : server.requests()) {
            if (r.path.startsWith("/api/characters/"))
                ids << r.path.mid(int(strlen("/api/characters/")));
        }
        return ids;
    }

    static int versionChecks(const Test::StandInServer& server)
    {
        int n = 0;
        for (const StandIn::RecordedRequest& r : server.requests())
            n += r.path == "/api/assets/versions";
        return n;
    }

    static AssetManager* startUpdater(const Test::StandInServer& server)
    {
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        AssetManager* updater = AssetManager::instance();
        updater->setTimeScale(kScale);
        updater->start();
        return updater;
    }

    // Waits for `jobs` finished signals, or (none expected) for the check and a quiet spell after it.
    static void settle(const Test::StandInServer& server, QSignalSpy& finished, int jobs)
    {
        if (jobs > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), jobs, 15000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(versionChecks(server) == 1, 5000);
        QTest::qWait(400);
    }

private slots:
    void planning_data()
    {
        QTest::addColumn<QByteArray>("versions");
        QTest::addColumn<QStringList>("ledger");
        QTest::addColumn<QStringList>("folders");   // "id=version" with a manifest, "id~version" without
        QTest::addColumn<QStringList>("fetched");
        QTest::addColumn<QString>("logLine");

        QTest::newRow("1.2 equals 1.2.0") << QByteArray(R"({"assets":{"owl":{"version":"1.2.0"}}})")
                                          << QStringList{"owl"} << QStringList{"owl~1.2"} << QStringList() << "";
        QTest::newRow("1.10 is newer than 1.9") << QByteArray(R"({"assets":{"owl":{"version":"1.9"}}})")
                                                << QStringList{"owl"} << QStringList{"owl=1.10"} << QStringList() << "";
        QTest::newRow("older is updated") << QByteArray(R"({"assets":{"owl":{"version":" 1.1 "}}})")
                                          << QStringList{"owl"} << QStringList{"owl=1.0"} << QStringList{"owl"}
                                          << "owl: update 1.0 -> 1.1";
        QTest::newRow("corgi without manifest queued once")
            << QByteArray(R"({"assets":{"corgi":{"version":"2.0"}}})") << QStringList() << QStringList{"corgi~0.9"}
            << QStringList{"corgi"} << "installed corgi 2.0 (ledger has no entry to update)";
        QTest::newRow("recorded but missing is repaired") << QByteArray(R"({"assets":{}})") << QStringList{"owl"}
                                                          << QStringList() << QStringList{"owl"}
                                                          << "recorded but missing on disk, repairing: owl";
        QTest::newRow("unlisted is never fetched") << QByteArray(R"({"assets":{"ghost":{"version":"9"}}})")
                                                   << QStringList() << QStringList() << QStringList() << "";
        QTest::newRow("climbing id skipped") << QByteArray(R"({"assets":{"../x":{"version":"9"}}})")
                                             << QStringList{"../x"} << QStringList() << QStringList()
                                             << "skipping invalid character id";
        QTest::newRow("needs a newer app")
            << QByteArray(R"({"assets":{"owl":{"version":"2.0","min_app_version":"9.0"}}})") << QStringList{"owl"}
            << QStringList{"owl=1.0"} << QStringList() << "owl: needs app 9.0, not downloading";
        QTest::newRow("bad answer still repairs") << QByteArray("<html>") << QStringList{"owl"} << QStringList()
                                                  << QStringList{"owl"} << "recorded but missing on disk, repairing: owl";
    }

    void planning()
    {
        QFETCH(QByteArray, versions);
        QFETCH(QStringList, ledger);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, fetched);
        QFETCH(QString, logLine);
        Test::TestProfile profile;
        writeLedger(profile, ledger);
        for (const QString& folder : folders) {
            const bool manifest = folder.contains('=');
            const QStringList parts = folder.split(manifest ? '=' : '~');
            installFolder(parts[0], parts[1], manifest);
        }
        Test::StandInServer server;
        server.writeDataFile("assets/versions.json", versions);
        const QJsonObject announced = QJsonDocument::fromJson(versions).object()["assets"].toObject();
        for (const QString& id : QStringList{"owl", "corgi", "ghost"})
            server.writeDataFile("characters/" + id + ".zip",
                                 package(id, announced[id].toObject()["version"].toString().trimmed().isEmpty()
                                                 ? "1.0"
                                                 : announced[id].toObject()["version"].toString().trimmed()));
        QSignalSpy finished(startUpdater(server), &AssetManager::finished);
        settle(server, finished, fetched.size());
        QCOMPARE(packageRequests(server), fetched);
        for (const QList<QVariant>& job : finished)
            QVERIFY2(job.at(1).toBool(), qPrintable(job.at(2).toString()));
        if (!logLine.isEmpty())
            QVERIFY2(profile.logText().contains(logLine), qPrintable(profile.logText()));
    }

    void failedJobsRetryThenGiveUp_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404 with error and code") << "missing" << "download HTTP 404: no package for owl [not_found]";
        QTest::newRow("404 without error text") << "status" << "download HTTP 404: HTTP 404";
        QTest::newRow("silent past the limit") << "delay" << "net: Operation canceled";
        QTest::newRow("oversized") << "oversized"
                                   << QString("net: the body passed the cap of %1 bytes").arg(AssetManager::kMaxPackageBytes);
        QTest::newRow("empty body") << "empty" << "empty response";
        QTest::newRow("not a package") << "html" << "response is not a zip";
    }

    void failedJobsRetryThenGiveUp()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        Test::TestProfile profile;
        writeLedger(profile, {"owl", "bee"});
        Test::StandInServer server;
        server.writeDataFile("characters/bee.zip", package("bee", "1.0"));
        if (fault == "status")
            server.setStatus("/api/characters/owl", 404);
        else if (fault == "delay")
            server.setDelay("/api/characters/owl", 2000);
        else if (fault == "oversized")
            server.setOversized("/api/characters/owl", AssetManager::kMaxPackageBytes + 1);
        if (fault == "empty" || fault == "html")
            server.writeDataFile("characters/owl.zip", fault == "html" ? QByteArray("<html>busy</html>") : QByteArray());
        else if (fault != "missing")
            server.writeDataFile("characters/owl.zip", package("owl", "1.0"));

        QSignalSpy finished(startUpdater(server), &AssetManager::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(finished.at(0), (QList<QVariant>{"owl", false, reason}));
        QCOMPARE(finished.at(1).at(0).toString(), QString("bee"));
        QVERIFY(finished.at(1).at(1).toBool());
        QCOMPARE(packageRequests(server), (QStringList{"owl", "owl", "owl", "bee"}));
        const QString log = profile.logText();
        for (const QString& line : QStringList{"retry 1/2 in 5000ms for owl: " + reason, "retry 2/2 in 15000ms for owl: " + reason,
                                    "gave up on owl: " + reason})
            QVERIFY2(log.contains(line), qPrintable(line));
        QVERIFY(!QFileInfo::exists(AssetManager::installDir("owl")));
    }

    void successIsRecordedAndAnnounced()
    {
        Test::TestProfile profile;
        writeLedger(profile, {"owl"});
        installFolder("owl", "1.0", true);
        Test::StandInServer server;
        server.writeDataFile("assets/versions.json", R"({"assets":{"owl":{"version":"1.1"}}})");
        const QByteArray zip = package("owl", "1.1");
        server.writeDataFile("characters/owl.zip", zip);
        AssetManager* updater = AssetManager::instance();
        QStringList events;
        connect(updater, &AssetManager::silentUpdateReady, this,
                [&events](const QString& id, const QString& version) { events << "ready " + id + " " + version; });
        connect(updater, &AssetManager::finished, this, [&events](const QString& id, bool ok, const QString& reason) {
            events << QString("finished %1 %2%3").arg(id).arg(ok).arg(reason);
        });
        startUpdater(server);
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 10000);
        QCOMPARE(events, (QStringList{"ready owl 1.1", "finished owl 1"}));

        QFile installed(AssetManager::installDir("owl") + "/manifest.json");
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(installed.readAll(), QCryptographicHash::Sha256).toHex());
        QFile ledger(profile.configDir() + "/mossbell/downloaded.json");
        QVERIFY(ledger.open(QIODevice::ReadOnly));
        const QJsonObject entry = QJsonDocument::fromJson(ledger.readAll()).object()["characters"].toArray()[0].toObject();
        QCOMPARE(entry["version"].toString(), QString("1.1"));
        QCOMPARE(entry["manifest_sha256"].toString(), digest);
        QVERIFY(QDateTime::fromString(entry["updated_at"].toString(), Qt::ISODate).isValid());
        QVERIFY(profile.logText().contains("installed owl version=1.1 manifest_sha256=" + digest.left(12)));
        QCOMPARE(AssetManager::installedVersion("owl"), QString("1.1"));
    }

    void startTwiceChecksOnce()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        QSignalSpy finished(startUpdater(server), &AssetManager::finished);
        AssetManager::instance()->start();
        settle(server, finished, 0);
        QCOMPARE(versionChecks(server), 1);
        QVERIFY(packageRequests(server).isEmpty());
    }

    void noServerRequestsNothing()
    {
        Test::TestProfile profile;
        writeLedger(profile, {"owl"});
        ServerAddress::instance().setServerBaseUrl(QString());
        QSignalSpy finished(AssetManager::instance(), &AssetManager::finished);
        AssetManager::instance()->setTimeScale(kScale);
        AssetManager::instance()->start();
        // Nothing may start in this spell.
        QTest::qWait(800);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!profile.logText().contains("repairing"));
    }
};

MB_TEST_MAIN(AssetUpdaterTest)
#include "AssetUpdaterTest.moc"
