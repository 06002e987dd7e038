#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::ConfigManager;

class ActivityStatsTest : public QObject
{
    Q_OBJECT

    static void nextDay(Test::FakeClock& clock, int days = 1) { clock.advanceMs(qint64(days) * 24 * 3600 * 1000); }

private slots:
    void taskRecordSignalsOnceADayOnANewBestOfThree()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        auto* cfg = ConfigManager::instance();
        QSignalSpy spy(cfg, &ConfigManager::taskRecordBroken);
        for (int i = 0; i < 4; ++i)
            cfg->recordTaskDone();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        QCOMPARE(cfg->stored(Core::Keys::bestDayCount).toInt(), 4);
        QCOMPARE(cfg->taskDoneCountToday(), 4);

        nextDay(clock);
        QCOMPARE(cfg->taskDoneCountToday(), 0);
        for (int i = 0; i < 4; ++i)
            cfg->recordTaskDone();
        QCOMPARE(spy.size(), 1);   // a tie with the best sets nothing
        cfg->recordTaskDone();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 5);
        QCOMPARE(cfg->stored(Core::Keys::bestDayDate).toDate(), clock.wallNow().date());
    }

    void readingStreakGrowsOnlyFromYesterday()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        auto* cfg = ConfigManager::instance();
        QSignalSpy spy(cfg, &ConfigManager::streakMilestone);
        const auto streak = [cfg] { return cfg->stored(Core::Keys::readStreak).toInt(); };

        cfg->recordDailyRead();
        cfg->recordDailyRead();   // same day changes nothing
        QCOMPARE(streak(), 1);
        nextDay(clock);
        cfg->recordDailyRead();
        nextDay(clock);
        cfg->recordDailyRead();
        QCOMPARE(streak(), 3);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);

        nextDay(clock, 2);   // a gap starts again; the milestone is not announced twice
        for (int i = 0; i < 3; ++i) {
            cfg->recordDailyRead();
            nextDay(clock);
        }
        QCOMPARE(streak(), 3);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(cfg->stored(Core::Keys::readStreakMilestones).toStringList(), QStringList{"3"});

        // A day ahead of today was counted on a clock since set back: the streak stays and goes on
        // from today.
        cfg->setStored(Core::Keys::readStreakDate, clock.wallNow().date().addDays(3));
        cfg->recordDailyRead();
        QCOMPARE(streak(), 3);
        QCOMPARE(cfg->stored(Core::Keys::readStreakDate).toDate(), clock.wallNow().date());
        nextDay(clock);
        cfg->recordDailyRead();
        QCOMPARE(streak(), 4);
    }

    void favouritePointsPerDayAndStreakBonuses()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        auto* cfg = ConfigManager::instance();
        QList<int> gains;
        int before = cfg->pointsBalance();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(cfg->addFavorite(QStringLiteral("第%1句").arg(i), QStringLiteral("励志")));
            gains << cfg->pointsBalance() - before;
            before = cfg->pointsBalance();
        }
        QCOMPARE(gains, (QList<int>{0, 1, 1, 1, 0}));

        QList<int> dayGains;
        for (int day = 2; day <= 4; ++day) {
            nextDay(clock);
            before = cfg->pointsBalance();
            cfg->recordFavoriteAdded();
            dayGains << cfg->pointsBalance() - before;
        }
        QCOMPARE(dayGains, (QList<int>{50, 80, 0}));
        QCOMPARE(cfg->stored(Core::Keys::favoriteStreak).toInt(), 4);
        nextDay(clock, 2);
        cfg->recordFavoriteAdded();
        QCOMPARE(cfg->stored(Core::Keys::favoriteStreak).toInt(), 1);
    }

    void moodHistoryKeepsOneEntryPerDateAndNinetyDays()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        auto* cfg = ConfigManager::instance();
        cfg->appendMoodHistory(2);
        cfg->appendMoodHistory(4);
        QCOMPARE(cfg->read(Core::Keys::moodHistory), QStringList{"2026-01-01:4"});
        for (int day = 1; day < 91; ++day) {
            nextDay(clock);
            cfg->appendMoodHistory(day % 5);
        }
        const QStringList history = cfg->read(Core::Keys::moodHistory);
        QCOMPARE(history.size(), 90);
        QCOMPARE(history.first(), QStringLiteral("2026-01-02:1"));
        QCOMPARE(history.last(), QStringLiteral("2026-04-01:0"));
    }

    void lanCounterReadsZeroOnANewDayUntilCounted()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        auto* cfg = ConfigManager::instance();
        cfg->incrementLanAnnounceCount();
        cfg->incrementLanAnnounceCount();
        QCOMPARE(cfg->lanAnnounceCountToday(), 2);
        nextDay(clock);
        QCOMPARE(cfg->lanAnnounceCountToday(), 0);
        cfg->incrementLanAnnounceCount();
        QCOMPARE(cfg->lanAnnounceCountToday(), 1);
    }
};

MB_TEST_MAIN(ActivityStatsTest)
#include "ActivityStatsTest.moc"
