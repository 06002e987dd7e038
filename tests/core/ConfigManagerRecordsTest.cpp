#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

using Core::ConfigManager;

class ConfigManagerRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_profile.reset(new Test::TestProfile); }
    void cleanup() { m_profile.reset(); }

    void freshFileGivesDefaults()
    {
        auto* cfg = ConfigManager::instance();
        for (int best :
             {cfg->read(Core::Keys::colorBlockBest), cfg->read(Core::Keys::flashDigitBest),
              cfg->read(Core::Keys::mentalMathBest), cfg->read(Core::Keys::game2048Best),
              cfg->read(Core::Keys::rhythmBest), cfg->read(Core::Keys::bubbleGameBest),
              cfg->read(Core::Keys::snakeBest), cfg->read(Core::Keys::stickBest), cfg->read(Core::Keys::eyeCareBest)})
            QCOMPARE(best, -1);
        for (int size : {5, 6, 7, 8})
            QCOMPARE(cfg->schulteBestMs(size), 0);
        QCOMPARE(cfg->read(Core::Keys::eyeCareDistanceCm), 60);
        QCOMPARE(cfg->read(Core::Keys::eyeCarePxPerMm), 0.0);
        QVERIFY(cfg->read(Core::Keys::dailyReadDate).isNull());
        QCOMPARE(cfg->read(Core::Keys::dailyReadCategory), -1);
        QCOMPARE(cfg->read(Core::Keys::dailyReadIndex), -1);
        QCOMPARE(cfg->read(Core::Keys::dailyReadPref), 0);
        QVERIFY(!cfg->read(Core::Keys::diaryLockOn));
        QVERIFY(cfg->read(Core::Keys::diaryPassHash).isEmpty());
        QVERIFY(cfg->read(Core::Keys::diaryPassHint).isEmpty());
        QVERIFY(cfg->read(Core::Keys::announceEnabled));
        QVERIFY(cfg->read(Core::Keys::lanAnnounceEnabled));
        QCOMPARE(cfg->read(Core::Keys::funLastIndex), -1);
        QVERIFY(cfg->lateNightCareDue());
        QVERIFY(!cfg->reunionDue());
    }

    void eachGameKeepsItsOwnRecord()
    {
        auto* cfg = ConfigManager::instance();
        cfg->write(Core::Keys::snakeBest, 42);
        cfg->write(Core::Keys::game2048Best, 2048);
        QCOMPARE(cfg->stored(Core::Keys::snakeBest).toInt(), 42);
        QCOMPARE(cfg->stored(Core::Keys::game2048Best).toInt(), 2048);
        QCOMPARE(cfg->read(Core::Keys::stickBest), -1);
        cfg->write(Core::Keys::snakeBest, -1);   // a caller may clear a record
        QCOMPARE(cfg->read(Core::Keys::snakeBest), -1);
    }

    void schulteKeyFollowsTheGridSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");   // the key entry's item
        QTest::newRow("5") << 5 << "Play/Schulte/BestMs" << "";
        QTest::newRow("6") << 6 << "Play/Schulte/BestMs6" << "6";
        QTest::newRow("8") << 8 << "Play/Schulte/BestMs8" << "8";
    }
    void schulteKeyFollowsTheGridSize()
    {
        QFETCH(int, size);
        QFETCH(QString, key);
        QFETCH(QString, item);
        auto* cfg = ConfigManager::instance();
        QCOMPARE(ConfigManager::schulteBestKey(size), key);
        cfg->setSchulteBestMs(size, 12345);
        QCOMPARE(cfg->stored(Core::Keys::schulteBestMs.at(item)).toInt(), 12345);
        QCOMPARE(cfg->schulteBestMs(size), 12345);
        QVERIFY(!cfg->has(Core::Keys::schulteBestMs.at(QStringLiteral("5"))));
    }

    void diaryBackgroundAndPortraitReachTheDiskAtOnce()
    {
        auto* cfg = ConfigManager::instance();
        cfg->write(Core::Keys::currentDiaryBackground, QStringLiteral("sakura"));
        cfg->write(Core::Keys::familyPortraitDate, QDate(2026, 2, 17));
        const QSettings onDisk(m_profile->iniPath(), QSettings::IniFormat);
        QCOMPARE(onDisk.value(QStringLiteral("DiaryBg/Current")).toString(), QStringLiteral("sakura"));
        QCOMPARE(onDisk.value(QStringLiteral("Nest/FamilyPortraitDate")).toDate(), QDate(2026, 2, 17));
    }

    void passwordDigestKeepsItsBytes()
    {
        auto* cfg = ConfigManager::instance();
        const QByteArray digest = QByteArrayLiteral("9f86d081884c7d65\xe9");
        cfg->write(Core::Keys::diaryPassHash, digest);
        cfg->save();
        Test::TestProfile::restartStore();
        QCOMPARE(ConfigManager::instance()->read(Core::Keys::diaryPassHash), digest);
    }

    void announcementShownOnceAndListKeepsTheNewest200()
    {
        auto* cfg = ConfigManager::instance();
        QVERIFY(cfg->markAnnounceShown(QStringLiteral("a0")));
        QVERIFY(!cfg->markAnnounceShown(QStringLiteral("a0")));
        for (int i = 1; i <= 200; ++i)
            QVERIFY(cfg->markAnnounceShown(QStringLiteral("a%1").arg(i)));
        const QStringList ids = cfg->read(Core::Keys::shownAnnounceIds);
        QCOMPARE(ids.size(), 200);
        QCOMPARE(ids.first(), QStringLiteral("a1"));
        QCOMPARE(ids.last(), QStringLiteral("a200"));
        QVERIFY(cfg->markAnnounceShown(QStringLiteral("a0")));   // dropped, so shown again
    }

    void lateNightCareOncePerDay()
    {
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(23, 30)));
        auto* cfg = ConfigManager::instance();
        QVERIFY(cfg->lateNightCareDue());
        cfg->setLateNightDate();
        QVERIFY(!cfg->lateNightCareDue());
        clock.advanceMs(3600 * 1000);
        QVERIFY(cfg->lateNightCareDue());
    }

    void reunionAfterThreeDaysAway_data()
    {
        QTest::addColumn<int>("daysAway");
        QTest::addColumn<bool>("due");
        QTest::newRow("yesterday") << 1 << false;
        QTest::newRow("two days") << 2 << false;
        QTest::newRow("three days") << 3 << true;
        QTest::newRow("a month") << 30 << true;
        QTest::newRow("date in the future") << -2 << false;
    }
    void reunionAfterThreeDaysAway()
    {
        QFETCH(int, daysAway);
        QFETCH(bool, due);
        const QDateTime now(QDate(2026, 5, 10), QTime(10, 0));
        Test::FakeClock clock(now.addDays(-daysAway));
        auto* cfg = ConfigManager::instance();
        cfg->setCareInteractionLastDate();
        clock.setWall(now);
        QCOMPARE(cfg->reunionDue(), due);
        if (!due)
            return;
        cfg->setReunionDate();
        QVERIFY(!cfg->reunionDue());   // once that day
        clock.setWall(now.addDays(1));
        QVERIFY(cfg->reunionDue());    // the check itself moves the interaction date, not the store
    }

    void neverInteractedIsNoReunion()
    {
        Test::FakeClock clock(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
        QVERIFY(!ConfigManager::instance()->reunionDue());
    }

private:
    QScopedPointer<Test::TestProfile> m_profile;
};

MB_TEST_MAIN(ConfigManagerRecordsTest)
#include "ConfigManagerRecordsTest.moc"
