#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

using Core::ConfigManager;

namespace {
ConfigManager* cfg()
{
    return ConfigManager::instance();
}

} // namespace

class FeedingCountersTest : public QObject
{
    Q_OBJECT
private slots:
    void mealsAndGreatFavourite()
    {
        Test::TestProfile profile;
        cfg()->recordFeeding(QString(), 4);
        QVERIFY(!cfg()->has(Core::Keys::feedCounts));
        QCOMPARE(cfg()->feedCount(QString()), 0);

        for (int i = 0; i < 5; ++i)
            cfg()->recordFeeding(QStringLiteral("moon_can"), 2);
        cfg()->recordFeeding(QStringLiteral("cat_tuna"), 3);
        cfg()->recordFeeding(QStringLiteral("cat_tuna"), 3);
        QVERIFY(cfg()->read(Core::Keys::greatFavoriteFood).isEmpty());   // tier 2 never, tier 3 not yet
        cfg()->recordFeeding(QStringLiteral("fest_moon"), 4);
        cfg()->recordFeeding(QStringLiteral("cat_tuna"), 3);
        QCOMPARE(cfg()->read(Core::Keys::greatFavoriteFood), QStringLiteral("cat_tuna"));
        for (int i = 0; i < 3; ++i)
            cfg()->recordFeeding(QStringLiteral("fest_moon"), 4);
        QCOMPARE(cfg()->read(Core::Keys::greatFavoriteFood), QStringLiteral("cat_tuna"));

        QCOMPARE(cfg()->feedCount(QStringLiteral("moon_can")), 5);
        QCOMPARE(cfg()->feedCount(QStringLiteral("fest_moon")), 4);
        QCOMPARE(cfg()->feedCount(QStringLiteral("corgi_bone")), 0);
        QCOMPARE(cfg()->stored(Core::Keys::feedCounts).toStringList(),
                 (QStringList{"moon_can=5", "cat_tuna=3", "fest_moon=4"}));
    }

    void threeFreePortionsPerFoodAndDay()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(23, 0)));
        const QString fish = QStringLiteral("cat_fish");
        for (int i = 0; i < 3; ++i)
            QVERIFY(cfg()->useFreeFeed(fish));
        QVERIFY(cfg()->useFreeFeed(QStringLiteral("corgi_bone")));
        QCOMPARE(cfg()->freeFeedCountToday(fish), 3);
        QVERIFY(!cfg()->useFreeFeed(fish));
        QCOMPARE(cfg()->freeFeedCountToday(fish), 3);

        clock.advanceMs(2 * 3600'000);   // the next day
        QCOMPARE(cfg()->freeFeedCountToday(fish), 0);
        QVERIFY(cfg()->useFreeFeed(fish));
        QCOMPARE(cfg()->stored(Core::Keys::freeFeedCounts).toStringList(), QStringList{"cat_fish=1"});
        QCOMPARE(cfg()->stored(Core::Keys::freeFeedDate).toDate(), QDate(2026, 5, 2));
    }

    void coupons()
    {
        Test::TestProfile profile;
        QVERIFY(!cfg()->useFeedCoupon());
        cfg()->addFeedCoupons(0);
        cfg()->addFeedCoupons(-2);
        QVERIFY(!cfg()->has(Core::Keys::feedCoupons));
        cfg()->addFeedCoupons(2);
        QVERIFY(cfg()->useFeedCoupon());
        QCOMPARE(cfg()->read(Core::Keys::feedCoupons), 1);
        QVERIFY(cfg()->useFeedCoupon());
        QVERIFY(!cfg()->useFeedCoupon());
        QCOMPARE(cfg()->read(Core::Keys::feedCoupons), 0);
    }

    void unlimitedFeedOnlyAtExactlyOne_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << false;
    }

    void unlimitedFeedOnlyAtExactlyOne()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        Test::TestProfile profile;
        if (value.isValid())
            cfg()->setStored(Core::Keys::unlimitedFeed, value);
        QCOMPARE(cfg()->unlimitedFeed(), expected);
    }

    void dailyMarks()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
        for (int i = 0; i < 7; ++i)
            cfg()->recordToyPlay();
        QCOMPARE(cfg()->toyPlayCountToday(), 7);
        QVERIFY(cfg()->reunionPointsDate());
        cfg()->setReunionPointsDate();
        QVERIFY(!cfg()->reunionPointsDate());

        clock.advanceMs(6 * 3600'000);
        QCOMPARE(cfg()->toyPlayCountToday(), 0);
        cfg()->recordToyPlay();
        QCOMPARE(cfg()->toyPlayCountToday(), 1);
        QCOMPARE(cfg()->stored(Core::Keys::toyPlays.count).toInt(), 1);
        QVERIFY(cfg()->reunionPointsDate());

        cfg()->setRollsSinceCoupon(-3);
        QCOMPARE(cfg()->read(Core::Keys::rollsSinceCoupon), 0);
        cfg()->setRollsSinceCoupon(4);
        QCOMPARE(cfg()->read(Core::Keys::rollsSinceCoupon), 4);
        QVERIFY(!cfg()->read(Core::Keys::lastBonusRewardDate).isValid());
        cfg()->write(Core::Keys::lastBonusRewardDate, QDate(2026, 5, 2));
        QCOMPARE(cfg()->read(Core::Keys::lastBonusRewardDate), QDate(2026, 5, 2));
    }
};

MB_TEST_MAIN(FeedingCountersTest)
#include "FeedingCountersTest.moc"
