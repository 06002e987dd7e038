#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>

using Core::ConfigManager;

class SideFilesTest : public QObject
{
    Q_OBJECT

    static QJsonDocument readDoc(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()) : QJsonDocument();
    }
    static void writeRaw(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QString downloadedPath(const Test::TestProfile& p) { return p.configDir() + "/mossbell/downloaded.json"; }
    static QString favoritesPath(const Test::TestProfile& p) { return p.configDir() + "/mossbell/favorites.json"; }

private slots:
    void installedCharactersRoundTripAcrossARestart()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
        auto* cfg = ConfigManager::instance();
        QVERIFY(cfg->addDownloadedCharacter("owl", "猫头鹰"));
        QVERIFY(!cfg->addDownloadedCharacter("owl", "again"));
        QVERIFY(cfg->addDownloadedCharacter("bee", ""));
        QVERIFY(!cfg->recordDownloadedPackage("never", "2.0.0", "abc"));
        clock.advanceMs(60'000);
        QVERIFY(cfg->recordDownloadedPackage("owl", "", ""));
        QVERIFY(cfg->recordDownloadedPackage("bee", "1.2.0", "d1g3st"));

        const QJsonObject file = readDoc(downloadedPath(profile)).object();
        QCOMPARE(file["version"].toInt(), 1);
        const QJsonObject owl = file["characters"].toArray().at(0).toObject();
        QCOMPARE(owl["type"].toString(), QString("download"));
        QCOMPARE(owl["installed_at"].toString(), QString("2026-03-14T09:30:05"));
        QCOMPARE(owl["updated_at"].toString(), QString("2026-03-14T09:31:05"));
        QCOMPARE(owl["version"].toString(), QString("1.0.0"));
        QVERIFY(!owl.contains("manifest_sha256"));

        profile.restartStore();
        cfg = ConfigManager::instance();
        QCOMPARE(cfg->downloadedCharacterIds(), (QStringList{"owl", "bee"}));
        QCOMPARE(cfg->downloadedCharacterName("owl"), QString("猫头鹰"));
        QCOMPARE(cfg->downloadedVersion("bee"), QString("1.2.0"));
        QCOMPARE(cfg->downloadedVersion("nobody"), QString());
    }

    void arrayOnlyDownloadedFileLoadsEmptyAndIsRewrittenAsObject()
    {
        Test::TestProfile profile;
        writeRaw(downloadedPath(profile), R"([{"id":"owl"}])");
        profile.restartStore();
        auto* cfg = ConfigManager::instance();
        QVERIFY(cfg->downloadedCharacterIds().isEmpty());
        QVERIFY(cfg->addDownloadedCharacter("owl", "x"));
        QCOMPARE(readDoc(downloadedPath(profile)).object()["characters"].toArray().size(), 1);
    }

    void favouritesCompareWholeUntrimmedTexts()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        auto* cfg = ConfigManager::instance();
        QSignalSpy changed(cfg, &ConfigManager::favoritesChanged);
        QVERIFY(!cfg->addFavorite("   ", "c"));
        QVERIFY(cfg->addFavorite(" 早安 ", "问候"));
        QVERIFY(!cfg->addFavorite(" 早安 ", "问候"));
        QVERIFY(cfg->addFavorite("早安", "问候"));
        QCOMPARE(changed.size(), 2);
        QVERIFY(cfg->isFavorite(" 早安 "));
        const QJsonArray file = readDoc(favoritesPath(profile)).array();
        QCOMPARE(file.size(), 2);
        QCOMPARE(file.at(0).toObject()["text"].toString(), QString(" 早安 "));
        QCOMPARE(file.at(0).toObject()["time"].toString(), QString("2026-03-14"));

        profile.restartStore();
        cfg = ConfigManager::instance();
        QCOMPARE(cfg->favorites().size(), 2);
        QVERIFY(!cfg->removeFavorite("晚安"));
    }

    void removingADuplicatedTextDropsBothWithOneSignal()
    {
        Test::TestProfile profile;
        writeRaw(favoritesPath(profile), R"([{"text":"a"},{"text":"b"},{"text":"a"},7])");
        profile.restartStore();
        auto* cfg = ConfigManager::instance();
        QSignalSpy changed(cfg, &ConfigManager::favoritesChanged);
        QVERIFY(cfg->removeFavorite("a"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(readDoc(favoritesPath(profile)).array().size(), 2);
        QVERIFY(!cfg->isFavorite("a"));
    }

    void unparsableFileIsSetAsideAndReadAsEmpty()
    {
        Test::TestProfile profile;
        writeRaw(favoritesPath(profile), "[{\"text\":");
        profile.restartStore();
        QVERIFY(ConfigManager::instance()->favorites().isEmpty());
        QVERIFY(QFileInfo::exists(favoritesPath(profile) + ".bad"));
    }

    void damagedSideFileIsSetAsideAndKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArrayList>("damaged");   // one per start, oldest first
        QTest::newRow("favourites: an object") << "favorites.json" << QByteArrayList{R"({"text":"a"})"};
        QTest::newRow("installed list: an array") << "downloaded.json" << QByteArrayList{R"([{"id":"owl"}])"};
        QTest::newRow("installed list: a number") << "downloaded.json" << QByteArrayList{"7"};
        QTest::newRow("favourites twice damaged") << "favorites.json" << QByteArrayList{"[{\"text\":", R"({"a":1})"};
        QTest::newRow("installed list four times damaged")
            << "downloaded.json" << QByteArrayList{"1", "[2]", "\"3\"", "{\"characters\""};
    }
    void damagedSideFileIsSetAsideAndKept()
    {
        QFETCH(QString, name);
        QFETCH(QByteArrayList, damaged);
        Test::TestProfile profile;
        const QString path = profile.configDir() + "/mossbell/" + name;
        for (const QByteArray& bytes : damaged) {
            writeRaw(path, bytes);
            profile.restartStore();
            auto* cfg = ConfigManager::instance();
            QVERIFY(cfg->favorites().isEmpty());
            QVERIFY(cfg->downloadedCharacterIds().isEmpty());
            QVERIFY(!QFileInfo::exists(path));
        }
        QVERIFY(ConfigManager::instance()->addFavorite("新的", "c"));
        QVERIFY(ConfigManager::instance()->addDownloadedCharacter("owl", "Owl"));
        QVERIFY(readDoc(path).isArray() || readDoc(path).isObject());

        const int kept = qMin(int(damaged.size()), 3);
        for (int n = 0; n < kept; ++n) {
            QFile copy(path + ".bad" + (n == 0 ? QString() : "." + QString::number(n)));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), damaged.at(damaged.size() - 1 - n));
        }
        QVERIFY(!QFileInfo::exists(path + ".bad." + QString::number(kept)));
        // The same warning again within the minute is counted, not written again.
        QCOMPARE(profile.logText().count("[W][Config] damaged file set aside: " + path + " -> " + path + ".bad"), 1);
    }

    void failedWriteStaysDirtyAndIsRetriedBySave()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        // A folder in the file's place makes every write fail, whoever runs the test.
        QVERIFY(QDir().mkpath(favoritesPath(profile)));
        QVERIFY(cfg->addFavorite("留着", "c"));
        QVERIFY(cfg->isFavorite("留着"));
        QVERIFY(profile.logText().contains("[W][Config] cannot write " + favoritesPath(profile)));
        QVERIFY(QDir(favoritesPath(profile)).removeRecursively());
        cfg->save();
        QCOMPARE(readDoc(favoritesPath(profile)).array().size(), 1);
    }
};

MB_TEST_MAIN(SideFilesTest)
#include "SideFilesTest.moc"
