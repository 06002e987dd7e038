#include "core/ConfigManager.h"
#include "core/SettingsProbe.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <limits>

using Core::ConfigManager;

class PointsLedgerTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }
    // The ledger's keys are signalled, so only a hand edit of the open file changes them unsigned.
    template<class K>
    static void handEdit(const K& key, const QVariant& value)
    {
        Core::SettingsProbe::of(*cfg()).setValue(key.name(), value);
    }
    template<class K>
    static void handRemove(const K& key)
    {
        Core::SettingsProbe::of(*cfg()).remove(key.name());
    }
    static void setBalance(int b)
    {
        handEdit(Core::Keys::pointsBalance, b);
        cfg()->resign();
    }

private slots:
    void signedTextAndDigest()
    {
        Test::TestProfile profile;
        handEdit(Core::Keys::pointsBalance, 120);
        handEdit(Core::Keys::pointsEarned, 150);
        handEdit(Core::Keys::pointsSpent, 30);
        cfg()->setStored(Core::Keys::feedInventory, QStringList{"corgi_bone=2"});
        const QString text = QStringLiteral("B=120\nE=150\nS=30\nU=\nFI=corgi_bone=2\nTI=");
        QCOMPARE(cfg()->signedText(), text);
        QCOMPARE(cfg()->signingKey().size(), 22);
        const QByteArray expected = QMessageAuthenticationCode::hash(text.toUtf8(), cfg()->signingKey().toUtf8(),
                                                                     QCryptographicHash::Sha256).toHex();
        QCOMPARE(cfg()->computeSignature(), QString::fromLatin1(expected));
        QCOMPARE(cfg()->computeSignature().size(), 64);

        handRemove(Core::Keys::pointsEarned);
        QVERIFY(cfg()->signedText().contains(QStringLiteral("\nE=0\n")));
        QCOMPARE(cfg()->pointsEarned(), 0);   // the stored digest no longer matches
    }

    void handEditLocksProtectedValuesUntilUnsigned()
    {
        Test::TestProfile profile;
        cfg()->addToInventory(Core::Keys::feedInventory, QStringLiteral("cat_fish"), 3);
        setBalance(100);
        handEdit(Core::Keys::pointsBalance, 9999);   // hand edit
        QCOMPARE(cfg()->pointsBalance(), 0);
        QCOMPARE(cfg()->pointsSpent(), 0);
        QCOMPARE(cfg()->inventoryCount(Core::Keys::feedInventory, QStringLiteral("cat_fish")), 0);
        QVERIFY(cfg()->inventoryItems(Core::Keys::feedInventory).isEmpty());
        QVERIFY(cfg()->ownsFood(QStringLiteral("cat_fish")));
        QVERIFY(!cfg()->spendPoints(1));

        cfg()->setStored(Core::Keys::dataSignature, cfg()->computeSignature().toUpper());
        QCOMPARE(cfg()->pointsBalance(), 0);   // upper-case digests do not verify

        cfg()->clear(Core::Keys::dataSignature);
        QCOMPARE(cfg()->pointsBalance(), 9999);
        QCOMPARE(cfg()->inventoryCount(Core::Keys::feedInventory, QStringLiteral("cat_fish")), 3);
    }

    void adjustmentAfterMismatchRestartsFromZero()
    {
        Test::TestProfile profile;
        setBalance(100);
        handEdit(Core::Keys::pointsBalance, 5000);
        QCOMPARE(cfg()->adjustPoints(10), 10);
        QVERIFY(cfg()->isSignatureValid());
        QCOMPARE(cfg()->pointsBalance(), 10);
    }

    void milestonesInOrderBeforePointsChanged()
    {
        Test::TestProfile profile;
        handRemove(Core::Keys::pointsEarned);   // as in a file from before the earned total
        setBalance(40);
        QStringList events;
        int balanceSeenByListener = -1;
        connect(cfg(), &ConfigManager::milestoneUnlocked, this, [&](int t) {
            events << QStringLiteral("m%1").arg(t);
            balanceSeenByListener = cfg()->pointsBalance();
        });
        connect(cfg(), &ConfigManager::pointsChanged, this,
                [&](int total, int delta) { events << QStringLiteral("p%1/%2").arg(total).arg(delta); });
        QCOMPARE(cfg()->adjustPoints(560), 600);
        QCOMPARE(events, (QStringList{"m50", "m150", "m300", "m500", "p600/560"}));
        QCOMPARE(balanceSeenByListener, 600);
        QCOMPARE(cfg()->read(Core::Keys::unlockedMilestones), (QStringList{"50", "150", "300", "500"}));
        QCOMPARE(cfg()->pointsEarned(), 600);   // default of earned is the old balance

        // The ledger is on disk after the adjustment.
        QSettings onDisk(profile.iniPath(), QSettings::IniFormat);
        QCOMPARE(onDisk.value(QStringLiteral("Points/Balance")).toInt(), 600);
    }

    void milestoneEdges_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QStringList>("already");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("50 not below old") << 50 << 100 << QStringList() << QList<int>{150};
        QTest::newRow("exactly reached") << 149 << 1 << QStringList() << QList<int>{150};
        QTest::newRow("already listed") << 0 << 60 << QStringList{"50"} << QList<int>{};
        QTest::newRow("negative delta") << 600 << -600 << QStringList() << QList<int>{};
        QTest::newRow("all") << 0 << 5000 << QStringList() << QList<int>{50, 150, 300, 500, 1000, 2500, 5000};
    }
    void milestoneEdges()
    {
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(QStringList, already);
        QFETCH(QList<int>, expected);
        Test::TestProfile profile;
        cfg()->setStored(Core::Keys::unlockedMilestones, already);
        setBalance(start);
        QSignalSpy spy(cfg(), &ConfigManager::milestoneUnlocked);
        cfg()->adjustPoints(delta);
        QList<int> got;
        for (const auto& args : spy)
            got << args.at(0).toInt();
        QCOMPARE(got, expected);
    }

    void zeroAdjustmentAndSpending()
    {
        Test::TestProfile profile;
        handRemove(Core::Keys::pointsEarned);
        handEdit(Core::Keys::pointsBalance, 300);
        cfg()->resign();
        QSignalSpy changed(cfg(), &ConfigManager::pointsChanged);
        cfg()->adjustPoints(0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0), (QVariantList{300, 0}));
        QVERIFY(!cfg()->has(Core::Keys::pointsEarned));
        QVERIFY(cfg()->spendPoints(0));
        QVERIFY(cfg()->spendPoints(-5));
        QCOMPARE(changed.size(), 1);
        cfg()->adjustPoints(20);
        QCOMPARE(cfg()->pointsEarned(), 320);   // earned defaulted to the balance before
        QVERIFY(!cfg()->spendPoints(321));
        QVERIFY(cfg()->spendPoints(100));
        QCOMPARE(cfg()->pointsBalance(), 220);
        QCOMPARE(cfg()->pointsSpent(), 100);
    }

    void hugeDeltasDoNotWrap()
    {
        Test::TestProfile profile;
        setBalance(std::numeric_limits<int>::max() - 5);
        QCOMPARE(cfg()->adjustPoints(100), std::numeric_limits<int>::max());
        // A balance never lies below zero, so the bottom of the range is the spent total's top.
        handEdit(Core::Keys::pointsSpent, std::numeric_limits<int>::max() - 5);
        setBalance(1000);
        QVERIFY(cfg()->spendPoints(100));
        QCOMPARE(cfg()->pointsBalance(), 900);
        QCOMPARE(cfg()->pointsSpent(), std::numeric_limits<int>::max());
    }

    void inventoryOperations()
    {
        Test::TestProfile profile;
        const Core::InventoryKey& feed = Core::Keys::feedInventory;
        cfg()->addToInventory(feed, QStringLiteral("cat_fish"), 3);
        QCOMPARE(cfg()->stored(Core::Keys::feedInventory).toStringList(), QStringList{"cat_fish=3"});
        cfg()->addToInventory(feed, QStringLiteral("cat_fish"), 2);
        cfg()->addToInventory(feed, QStringLiteral("bone"), 1);
        QCOMPARE(cfg()->stored(Core::Keys::feedInventory).toStringList(), (QStringList{"cat_fish=5", "bone=1"}));
        QVERIFY(cfg()->useInventoryItem(feed, QStringLiteral("bone")));
        QVERIFY(!cfg()->useInventoryItem(feed, QStringLiteral("bone")));
        QVERIFY(cfg()->ownsFood(QStringLiteral("bone")));
        QCOMPARE(cfg()->takeFromInventory(feed, QStringLiteral("cat_fish"), 0), 0);
        QCOMPARE(cfg()->takeFromInventory(feed, QStringLiteral("cat_fish"), 7), 5);
        QVERIFY(cfg()->stored(Core::Keys::feedInventory).toStringList().isEmpty());
        QVERIFY(cfg()->isSignatureValid());

        cfg()->addToInventory(Core::Keys::toyInventory, QStringLiteral("ball"), 2);
        QVERIFY(cfg()->ownsToy(QStringLiteral("ball")));
        QCOMPARE(cfg()->inventoryItems(Core::Keys::toyInventory), QStringList{"ball"});
        QCOMPARE(cfg()->inventoryCount(Core::Keys::toyInventory, QStringLiteral("ball")), 2);
    }

    void dailyCaps_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("startCount");   // the source's own counter before, today
        QTest::addColumn<int>("interactionUsed");
        QTest::addColumn<int>("ask");
        QTest::addColumn<int>("result");       // bool as 0/1, explore its granted points
        QTest::addColumn<int>("ownCounterAfter");
        QTest::addColumn<int>("ledgerGain");
        QTest::newRow("care 2") << "care" << 0 << 0 << 2 << 1 << 2 << 2;
        QTest::newRow("care remainder") << "care" << 5 << 0 << 7 << 1 << 10 << 5;
        QTest::newRow("care full") << "care" << 10 << 0 << 2 << 0 << 10 << 0;
        QTest::newRow("care, interaction full") << "care" << 0 << 250 << 2 << 0 << 2 << 0;
        QTest::newRow("chat") << "chat" << 0 << 0 << 9 << 1 << 5 << 5;
        QTest::newRow("touch") << "touch" << 0 << 0 << 10 << 1 << 4 << 4;
        QTest::newRow("interaction") << "interaction" << 240 << 240 << 30 << 1 << 250 << 10;
        QTest::newRow("explore") << "explore" << 0 << 0 << 25 << 20 << 20 << 20;
        QTest::newRow("explore again") << "explore" << 20 << 0 << 25 << 0 << 20 << 0;
        QTest::newRow("pomodoro") << "pomodoro" << 6 << 0 << 5 << 1 << 8 << 2;
        QTest::newRow("task event") << "task" << 0 << 0 << 20 << 1 << 12 << 12;
        QTest::newRow("zero asked") << "care" << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("negative asked") << "explore" << 0 << 0 << -3 << 0 << 0 << 0;
    }
    void dailyCaps()
    {
        QFETCH(QString, source);
        QFETCH(int, startCount);
        QFETCH(int, interactionUsed);
        QFETCH(int, ask);
        QFETCH(int, result);
        QFETCH(int, ownCounterAfter);
        QFETCH(int, ledgerGain);
        Test::TestProfile profile;
        Test::FakeClock clock;
        const QMap<QString, const Core::DayCounter*> counters{
            {"care", &Core::Keys::carePoints}, {"chat", &Core::Keys::chatPoints},
            {"touch", &Core::Keys::touchPoints}, {"interaction", &Core::Keys::interactionPoints},
            {"explore", &Core::Keys::explorePoints}, {"pomodoro", &Core::Keys::pomodoroPoints},
            {"task", &Core::Keys::taskEventPoints}};
        const Core::DayCounter& counter = *counters.value(source);
        cfg()->setStored(counter.date, clock.wallNow().date());
        cfg()->setStored(counter.count, startCount);
        if (source != QLatin1String("interaction")) {
            cfg()->setStored(Core::Keys::interactionPoints.date, clock.wallNow().date());
            cfg()->setStored(Core::Keys::interactionPoints.count, interactionUsed);
        }
        int got = 0;
        if (source == QLatin1String("care")) got = cfg()->awardCarePoints(ask);
        else if (source == QLatin1String("chat")) got = cfg()->awardChatPoints(ask);
        else if (source == QLatin1String("touch")) got = cfg()->awardTouchPoints(ask);
        else if (source == QLatin1String("interaction")) got = cfg()->awardInteractionPoints(ask);
        else if (source == QLatin1String("explore")) got = cfg()->awardExplorePoints(ask);
        else if (source == QLatin1String("pomodoro")) got = cfg()->awardPomodoroPoints(ask);
        else got = cfg()->awardTaskEventPoints(ask);
        QCOMPARE(got, result);
        QCOMPARE(cfg()->stored(counter.count).toInt(), ownCounterAfter);
        QCOMPARE(cfg()->pointsBalance(), ledgerGain);
    }

    void newDayResetsCounters()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(23, 30)));
        for (int i = 0; i < 6; ++i)
            cfg()->awardCarePoints(2);
        QCOMPARE(cfg()->pointsBalance(), 10);
        QCOMPARE(cfg()->interactionPointsToday(), 10);
        clock.advanceMs(3600 * 1000);
        QCOMPARE(cfg()->interactionPointsToday(), 0);
        QVERIFY(cfg()->awardCarePoints(2));
        QCOMPARE(cfg()->stored(Core::Keys::carePoints.count).toInt(), 2);
        QCOMPARE(cfg()->stored(Core::Keys::carePoints.date).toDate(), QDate(2026, 1, 2));
        QVERIFY(!cfg()->awardCarePoints(0));
        QCOMPARE(cfg()->pointsBalance(), 12);
    }
};

MB_TEST_MAIN(PointsLedgerTest)
#include "PointsLedgerTest.moc"
