#include "companion/DailyContentLibrary.h"
#include "companion/NeedSystem.h"
#include "core/ClockJump.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "pets/CompanionHub.h"
#include "pets/PetCare.h"
#include "stats/StatsPosters.h"
#include "stats/UsageStats.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tools/ScheduledTasks.h"
#include "tools/TaskStore.h"
#include "tools/TimedTask.h"

#include <QJsonArray>

#include <memory>

namespace {
const QDateTime Start(QDate(2026, 3, 14), QTime(9, 0));
constexpr qint64 DayMs = 24 * 3600'000LL;

enum State { Streak, ReadStreak, DaysTogether, GrowthBonus, DailyText, DailyTask, PlantGrowth, Needs };
const QString Plant = QStringLiteral("sprout");

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

QDate today()
{
    return Core::Clock::today();
}
} // namespace

// Every state the program ages by the wall clock, across a jump of the clock: a start on the right
// clock, one on the jumped clock (and, for a jump set right again, one 40 s later on the right
// clock), then one a real day later, after which each cell reads what the state stored.
class ClockJumpTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakeRandom> m_random;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<Desktop::PetCare> m_care;

    void plant(State state)
    {
        switch (state) {
        case Streak:
            config()->write(Core::Keys::streak, 5);
            config()->write(Core::Keys::lastActiveDate, Start.date().addDays(-1));
            break;
        case ReadStreak:
            config()->write(Core::Keys::readStreak, 5);
            config()->write(Core::Keys::readStreakDate, Start.date().addDays(-1));
            break;
        case DaysTogether:
            config()->write(Core::Keys::firstRunDate, Start.date().addDays(-9));
            break;
        case GrowthBonus:
            config()->write(Core::Keys::lastBonusRewardDate, Start.date().addDays(-1));
            break;
        case DailyText:
            config()->write(Core::Keys::funNextDate, Start.date().addDays(3));
            break;
        case DailyTask: {
            TimedTask task;
            task.description = QStringLiteral("daily");
            task.triggerTime = QDateTime(Start.date(), QTime(10, 0));
            task.action = TimedTasks::RunProgram;
            task.repeatCount = 1;
            QVERIFY(TimedTasks::save(TaskStore::filePath(), {task}));
            break;
        }
        case PlantGrowth:
        case Needs:
            break;
        }
    }

    // What a start of the program does to the state.
    void start(State state)
    {
        switch (state) {
        case Streak:
        case DaysTogether:
            UsageStats::startSession();
            break;
        case ReadStreak:
            config()->recordDailyRead();
            break;
        case GrowthBonus:
            m_care->rollGrowthBonus();
            break;
        case DailyText:
            m_care->runDailyFun();
            break;
        case DailyTask:
            scheduledTaskTick();
            break;
        case PlantGrowth:
            Desktop::CompanionHub::instance()->growthStart(Plant, true);
            break;
        case Needs:
            // A run that ends as a quit does: the pet window's freeze, the store's save.
            Core::NeedSystem::instance()->configureSlot(0, defaultNeedSpecs());
            Core::NeedSystem::instance()->freezeSlot(0);
            config()->save();
            delete Core::NeedSystem::instance();
            Test::TestProfile::restartStore();
            break;
        }
    }

    int observed(State state)
    {
        switch (state) {
        case Streak:
            return config()->read(Core::Keys::streak);
        case ReadStreak:
            return config()->read(Core::Keys::readStreak);
        case DaysTogether:
            return daysTogether(config()->read(Core::Keys::firstRunDate), today());
        case GrowthBonus:
            return int(config()->read(Core::Keys::lastBonusRewardDate).daysTo(today()));
        case DailyText:
            return int(today().daysTo(config()->read(Core::Keys::funNextDate)));
        case DailyTask: {
            const QList<TimedTask> tasks = TimedTasks::load(TaskStore::filePath()).tasks;
            return tasks.size() == 1 ? int((Core::Clock::now().secsTo(tasks.first().triggerTime) + 3599) / 3600) : -1;
        }
        case PlantGrowth:
            return int(config()->read(Core::Keys::plantGrowthStart.at(Plant)).secsTo(Core::Clock::now()) / 3600);
        case Needs:
            return config()->stored(Core::Keys::slotValue.at(0, QStringLiteral("Need/satiety"))).toInt();
        }
        return -1;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(Start);
        m_random = std::make_unique<Test::FakeRandom>();
        m_view = std::make_unique<Test::FakePetView>();
        m_care = std::make_unique<Desktop::PetCare>(*m_view, *Desktop::CompanionHub::instance(), nullptr);
        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("早安"), QString(), 9)});
        delete Core::NeedSystem::instance();
    }

    void cleanup()
    {
        delete Core::NeedSystem::instance();
        DailyContentLibrary::resetForTests(QString());
        m_care.reset();
        m_view.reset();
        Desktop::CompanionHub::resetInstance();
        m_random.reset();
        m_clock.reset();
        m_profile.reset();
    }

    // Each stored mark counts the time that passed once: a clock set back neither counts a day twice
    // nor holds the state until the clock catches up, and a clock moved ahead leaves no mark far ahead
    // once it is set right (a daily text's next day at most a week ahead, a daily task's next turn
    // within a day); the needs lose only what the real minutes take.
    void agedStatesAcrossAClockJump_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<qint64>("jumpDays");
        QTest::addColumn<bool>("setRight");
        QTest::addColumn<int>("expected");
        struct Row
        {
            const char* name;
            State state;
            int dayBack, dayForward, yearBack, yearForward, yearAheadSetRight;
        };
        const Row rows[] = {
            {"streak", Streak, 7, 8, 7, 2, 2},
            {"reading streak", ReadStreak, 7, 8, 7, 2, 2},
            {"days together", DaysTogether, 10, 12, 2, 376, 11},
            {"days since the growth bonus", GrowthBonus, 1, 1, 1, 1, 1},
            {"days to the daily text", DailyText, 3, 1, 1, 1, 1},
            {"hours to the daily task", DailyTask, 1, 1, 1, 1, 1},
            {"hours the plant has grown", PlantGrowth, 24, 48, 24, 8784, 24},
            {"satiety", Needs, 20, 20, 20, 20, 20},
        };
        for (const Row& row : rows) {
            const auto add = [&row](const char* jump, qint64 days, bool setRight, int expected) {
                QTest::addRow("%s / %s", row.name, jump) << int(row.state) << days << setRight << expected;
            };
            add("a day back", -1, false, row.dayBack);
            add("a day forward", 1, false, row.dayForward);
            add("a year back", -365, false, row.yearBack);
            add("a year forward", 365, false, row.yearForward);
            add("a year ahead, then set right", 365, true, row.yearAheadSetRight);
        }
        QTest::newRow("satiety / a day behind, then set right") << int(Needs) << qint64(-1) << true << 20;
    }
    void agedStatesAcrossAClockJump()
    {
        QFETCH(int, state);
        QFETCH(qint64, jumpDays);
        QFETCH(bool, setRight);
        const State aged = State(state);
        plant(aged);
        start(aged);
        m_clock->setWall(Start.addDays(jumpDays));
        start(aged);
        if (setRight) {
            m_clock->setWall(Start);
            m_clock->advanceMs(40'000);
            start(aged);
        }
        m_clock->advanceMs(DayMs);
        start(aged);
        QTEST(observed(aged), "expected");
    }

    // Within one boot the boot clock tells how much time passed, whichever way the wall clock moved;
    // across boots, or without a reading, only a clock that went back is seen.
    void spanFromAMark_data()
    {
        QTest::addColumn<qint64>("wallSecs");
        QTest::addColumn<qint64>("bootSecs");
        QTest::addColumn<bool>("sameBoot");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("counted");
        using Core::ClockJump::Step;
        QTest::newRow("an hour") << 3600LL << 3600LL << true << int(Step::Passed) << 3600LL;
        QTest::newRow("wall a minute off") << 3660LL << 3600LL << true << int(Step::Passed) << 3660LL;
        QTest::newRow("a day ahead in a minute") << 86'460LL << 60LL << true << int(Step::JumpedAhead) << 60LL;
        QTest::newRow("a day back after an hour") << -82'800LL << 3600LL << true << int(Step::WentBack) << 3600LL;
        QTest::newRow("another boot, a day") << 86'400LL << 5LL << false << int(Step::Passed) << 86'400LL;
        QTest::newRow("another boot, back") << -60LL << 5LL << false << int(Step::WentBack) << 0LL;
    }
    void spanFromAMark()
    {
        QFETCH(qint64, wallSecs);
        QFETCH(qint64, bootSecs);
        QFETCH(bool, sameBoot);
        const Core::BootReading mark{QStringLiteral("a"), 10'000};
        const Core::BootReading now{sameBoot ? mark.boot : QStringLiteral("b"), mark.ms + bootSecs * 1000};
        const Core::ClockJump::Span span = Core::ClockJump::since(Start, mark, Start.addSecs(wallSecs), now);
        QTEST(int(span.step), "step");
        QTEST(span.secs, "counted");
        QCOMPARE(Core::BootReading::fromText(mark.toText()).toText(), mark.toText());
    }
};

MB_TEST_MAIN(ClockJumpTest)
#include "ClockJumpTest.moc"
