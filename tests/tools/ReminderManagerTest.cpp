#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/DesktopPresence.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/ReminderCalendar.h"
#include "tools/ReminderManager.h"

#include <QSignalSpy>

#include <memory>

using Core::ReminderManager;

namespace {
const QStringList AllKinds{"Sleep",    "Sedentary", "DrinkWater",  "EyeCare",   "EndOfWork",
                           "Birthday", "Holiday",   "Anniversary", "Treatment", "TreatmentCheckIn"};

Core::ConfigManager* cfg()
{
    return Core::ConfigManager::instance();
}

// Switches every per-kind reminder off but `kind`.
void enableOnly(const QString& kind)
{
    for (const QString& id : AllKinds)
        cfg()->write(Core::Keys::reminderItemEnabled.at(id), id == kind);
}

QDateTime at(int month, int day, int h, int m, int s = 0, int ms = 300)
{
    return QDateTime(QDate(2026, month, day), QTime(h, m, s, ms));
}
} // namespace

// The reminder scheduler on a fake clock: each tick is called directly at the time the test sets.
class ReminderManagerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    QStringList m_log;

    // A manager built now, as start-up would build it.
    ReminderManager* freshManager(const QDateTime& builtAt)
    {
        Core::Singleton<ReminderManager>::reset();
        m_clock->setWall(builtAt);
        return ReminderManager::instance();
    }

    // The title fired by a tick at `when`, empty when none.
    QString tickAt(const QDateTime& when, QString* message = nullptr)
    {
        QSignalSpy spy(ReminderManager::instance(), &ReminderManager::reminderReady);
        m_clock->setWall(when);
        ReminderManager::instance()->onTick();
        if (spy.isEmpty())
            return {};
        if (message)
            *message = spy.first().at(1).toString();
        return spy.first().at(0).toString();
    }

    int logLinesWith(const QString& text) const { return m_log.filter(text).size(); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(at(3, 16, 8, 0));
        m_log.clear();
        Logger::instance().setObserver([this](int, const QString& category, const QString& message) {
            if (category == LogCategory::Reminder)
                m_log.append(message);
        });
        Platform::Presence::simSetFullscreenForeground(false);
    }

    void cleanup()
    {
        Logger::instance().setObserver({});
        Platform::Presence::simSetFullscreenForeground(false);
        Core::Singleton<ReminderManager>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void dueRules()
    {
        struct Row
        {
            const char* name;
            const char* only;        // the one kind switched on; nullptr: the defaults
            std::function<void()> setUp;
            QDateTime builtAt;
            QDateTime tick;
            const char* expected;    // the title fired, or "" for none
        };
        const auto none = [] {};
        const auto endOfWorkAt = [](QTime t) {
            return [t] { cfg()->write(Core::Keys::reminderFireTime.at("EndOfWork"), t); };
        };
        const auto sleepWindow = [](int start, int end) {
            return [start, end] {
                cfg()->write(Core::Keys::reminderStartHour.at("Sleep"), start);
                cfg()->write(Core::Keys::reminderEndHour.at("Sleep"), end);
            };
        };
        const auto birthday = [] { cfg()->write(Core::Keys::reminderDate.at("Birthday"), QDate(2001, 5, 20)); };
        const Row rows[] = {
            {"03:00 defaults: only Sleep", nullptr, none, at(3, 16, 1, 0), at(3, 16, 3, 0), "熬夜提醒"},
            {"03:00 no Sleep: EndOfWork at 02:30 waits", "EndOfWork", endOfWorkAt(QTime(2, 30)), at(3, 16, 1, 0),
             at(3, 16, 3, 0), ""},
            {"07:00 EndOfWork at 06:50", "EndOfWork", endOfWorkAt(QTime(6, 50)), at(3, 16, 1, 0), at(3, 16, 7, 0),
             "下班提醒"},
            {"Sleep at 22:10", "Sleep", none, at(3, 16, 19, 0), at(3, 16, 22, 10), "熬夜提醒"},
            {"Sleep at 05:59", "Sleep", none, at(3, 16, 3, 0), at(3, 16, 5, 59), "熬夜提醒"},
            {"Sleep not at 06:10", "Sleep", none, at(3, 16, 3, 0), at(3, 16, 6, 10), ""},
            {"Sleep not at 21:59", "Sleep", none, at(3, 16, 19, 0), at(3, 16, 21, 59), ""},
            {"start = end never opens", "Sleep", sleepWindow(9, 9), at(3, 16, 1, 0), at(3, 16, 9, 30), ""},
            {"start = end never opens, late", "Sleep", sleepWindow(9, 9), at(3, 16, 1, 0), at(3, 16, 23, 0), ""},
            {"EndOfWork at 18:30", "EndOfWork", none, at(3, 16, 8, 0), at(3, 16, 18, 30), "下班提醒"},
            {"EndOfWork at 20:30", "EndOfWork", none, at(3, 16, 8, 0), at(3, 16, 20, 30, 0, 0), "下班提醒"},
            {"EndOfWork not at 20:31", "EndOfWork", none, at(3, 16, 8, 0), at(3, 16, 20, 31), ""},
            {"EndOfWork not at 18:29", "EndOfWork", none, at(3, 16, 8, 0), at(3, 16, 18, 29), ""},
            {"Birthday at 09:00 on 20 May", "Birthday", birthday, at(5, 20, 8, 0), at(5, 20, 9, 0), "生日提醒"},
            {"Birthday at 21:00 on 20 May", "Birthday", birthday, at(5, 20, 8, 0), at(5, 20, 21, 0, 0, 0), "生日提醒"},
            {"Birthday not at 21:01", "Birthday", birthday, at(5, 20, 8, 0), at(5, 20, 21, 1), ""},
            {"Birthday not on 21 May", "Birthday", birthday, at(5, 21, 8, 0), at(5, 21, 10, 0), ""},
            {"EyeCare off by default", nullptr,
             [] {
                 enableOnly("EyeCare");
                 cfg()->clear(Core::Keys::reminderItemEnabled.at("EyeCare"));
             },
             at(3, 16, 8, 0), at(3, 16, 12, 0), ""},
            {"interval preset 0 is off", "DrinkWater",
             [] { cfg()->write(Core::Keys::reminderPreset.at("DrinkWater"), 0); }, at(3, 16, 8, 0), at(3, 16, 12, 0),
             ""},
            {"preset 3 comes after 30 min", "DrinkWater",
             [] { cfg()->write(Core::Keys::reminderPreset.at("DrinkWater"), 3); }, at(3, 16, 10, 0, 0, 0),
             at(3, 16, 10, 30), "喝水提醒"},
            {"preset 1 waits 120 min", "DrinkWater",
             [] { cfg()->write(Core::Keys::reminderPreset.at("DrinkWater"), 1); }, at(3, 16, 10, 0, 0, 0),
             at(3, 16, 11, 59), ""},
        };
        for (const Row& row : rows) {
            Test::TestProfile profile;
            if (row.only)
                enableOnly(QLatin1String(row.only));
            row.setUp();
            freshManager(row.builtAt);
            const QString fired = tickAt(row.tick);
            Core::Singleton<ReminderManager>::reset();
            QVERIFY2(fired == QString::fromUtf8(row.expected), qPrintable(QLatin1String(row.name) + QStringLiteral(": ") + fired));
        }
    }

    void intervalKindsTakeTurnsAndTheTickIsAligned()
    {
        freshManager(at(3, 16, 10, 0, 0, 0));
        QCOMPARE(tickAt(at(3, 16, 11, 0)), QStringLiteral("久坐提醒"));
        QCOMPARE(m_log.last(), QStringLiteral("fire Sedentary(久坐提醒) @ 11:00:00.300"));
        // Drinking water is due as well but waits 900 s after the last reminder, without a log line.
        const int lines = m_log.size();
        QCOMPARE(tickAt(at(3, 16, 11, 1)), QString());
        QCOMPARE(tickAt(at(3, 16, 11, 14)), QString());
        QCOMPARE(m_log.size(), lines);
        QCOMPARE(tickAt(at(3, 16, 11, 15)), QStringLiteral("喝水提醒"));

        QCOMPARE(ReminderManager::msToNextTick(QDateTime(QDate(2026, 3, 16), QTime(10, 0, 30))), 30300);
        QCOMPARE(ReminderManager::msToNextTick(QDateTime(QDate(2026, 3, 16), QTime(10, 0, 59, 900))), 400);
        QCOMPARE(ReminderManager::msToNextTick(QDateTime(QDate(2026, 3, 16), QTime(10, 1, 0))), 60300);
    }

    // The wall clock set back (a wrong clock fixed, a bad time step) or forward while running: the water
    // reminder comes again one interval after the jump at the latest, not once the clock has passed
    // its last fire again.
    void intervalsRunOnAcrossAClockJump_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("years");
        QTest::newRow("a day back") << -1 << 0;
        QTest::newRow("a day forward") << 1 << 0;
        QTest::newRow("a year back") << 0 << -1;
        QTest::newRow("a year forward") << 0 << 1;
    }
    void intervalsRunOnAcrossAClockJump()
    {
        QFETCH(int, days);
        QFETCH(int, years);
        enableOnly("DrinkWater");
        cfg()->write(Core::Keys::reminderPreset.at("DrinkWater"), 3);
        freshManager(at(3, 16, 10, 0, 0, 0));
        QCOMPARE(tickAt(at(3, 16, 10, 30)), QStringLiteral("喝水提醒"));
        const QDateTime jumped = at(3, 16, 10, 31).addDays(days).addYears(years);
        const bool forward = jumped > at(3, 16, 10, 31);
        // Forward, the interval has long passed; back, it starts again at the jump.
        QCOMPARE(tickAt(jumped), forward ? QStringLiteral("喝水提醒") : QString());
        QCOMPARE(tickAt(jumped.addSecs(29 * 60)), QString());
        QCOMPARE(tickAt(jumped.addSecs(30 * 60)), QStringLiteral("喝水提醒"));
        QCOMPARE(tickAt(jumped.addSecs(31 * 60)), QString());
        // The one-shot reminders of other features pass the gates again too.
        m_clock->setWall(jumped.addSecs(50 * 60));
        QVERIFY(ReminderManager::instance()->fire(QStringLiteral("m"), QStringLiteral("t")));
    }

    void antiRepeatGate()
    {
        enableOnly("EndOfWork");
        cfg()->write(Core::Keys::reminderFireTime.at("EndOfWork"), QTime(11, 50));
        ReminderManager* manager = freshManager(at(3, 16, 10, 0));
        for (int minute : {0, 15, 30, 45}) {
            m_clock->setWall(at(3, 16, 11, minute));
            QVERIFY(manager->fire(QStringLiteral("m"), QStringLiteral("t")));
            if (minute == 0) {
                m_clock->setWall(at(3, 16, 11, 10));
                QVERIFY(!manager->fire(QStringLiteral("too soon"), QStringLiteral("t")));
            }
        }
        QCOMPARE(tickAt(at(3, 16, 11, 50)), QString());
        QCOMPARE(tickAt(at(3, 16, 11, 51)), QString());
        QCOMPARE(tickAt(at(3, 16, 12, 0)), QString());
        QCOMPARE(logLinesWith(QStringLiteral("EndOfWork(下班提醒) 该发没发：防连发闸 @ 11:50:00")), 1);
        QCOMPARE(logLinesWith(QStringLiteral("该发没发")), 1);
        // 12:01: the 11:00 reminder is more than an hour old; the 900 s gate is for interval kinds only.
        QCOMPARE(tickAt(at(3, 16, 12, 1)), QStringLiteral("下班提醒"));
        QCOMPARE(tickAt(at(3, 16, 12, 2)), QString());
    }

    void fullScreenSilence()
    {
        enableOnly("EndOfWork");
        ReminderManager* manager = freshManager(at(3, 16, 8, 0));
        Platform::Presence::simSetFullscreenForeground(true);
        QCOMPARE(tickAt(at(3, 16, 18, 30)), QString());
        QCOMPARE(tickAt(at(3, 16, 18, 31)), QString());
        QCOMPARE(logLinesWith(QStringLiteral("EndOfWork(下班提醒) 该发没发：全屏静默 @ 18:30:00")), 1);
        QCOMPARE(logLinesWith(QStringLiteral("该发没发")), 1);
        QVERIFY(!manager->fire(QStringLiteral("m"), QStringLiteral("t")));
        cfg()->write(Core::Keys::reminderAllowInFullscreen, true);
        QVERIFY(manager->fire(QStringLiteral("m"), QStringLiteral("t")));
        cfg()->write(Core::Keys::reminderAllowInFullscreen, false);
        Platform::Presence::simSetFullscreenForeground(false);
        QCOMPARE(tickAt(at(3, 16, 18, 40)), QStringLiteral("下班提醒"));
        // Once a day.
        QCOMPARE(tickAt(at(3, 16, 19, 0)), QString());
        cfg()->write(Core::Keys::reminderEnabled, false);
        QVERIFY(!manager->fire(QStringLiteral("m"), QStringLiteral("t")));
    }

    void treatmentTimesFireOnConsecutiveTicks()
    {
        enableOnly(QString());
        cfg()->write(Core::Keys::sickCareEnabled, true);
        cfg()->write(Core::Keys::sickCareTimes, {"08:00", "bad", "12:00"});
        freshManager(at(3, 16, 7, 0));
        QString message;
        QCOMPARE(tickAt(at(3, 16, 13, 0), &message), QStringLiteral("治疗提醒"));
        QVERIFY(message.contains(QStringLiteral("吃药")));
        QVERIFY(!message.contains(QStringLiteral("%1")));
        QCOMPARE(tickAt(at(3, 16, 13, 1)), QStringLiteral("治疗提醒"));
        QCOMPARE(tickAt(at(3, 16, 13, 2)), QString());
        // A new day starts the list again.
        QCOMPARE(tickAt(at(3, 17, 8, 0)), QStringLiteral("治疗提醒"));
        QCOMPARE(Core::reminderText("Treatment").messages.first().arg(cfg()->read(Core::Keys::sickCareAction)),
                 QStringLiteral("该吃药啦，别忘啦~"));
    }

    void countRisesAfterTheSignal()
    {
        enableOnly("EndOfWork");
        ReminderManager* manager = freshManager(at(3, 16, 8, 0));
        QList<int> countsSeen;
        connect(manager, &ReminderManager::reminderReady, this,
                [&countsSeen] { countsSeen.append(cfg()->read(Core::Keys::reminderCount)); });
        QCOMPARE(tickAt(at(3, 16, 18, 30)), QStringLiteral("下班提醒"));
        m_clock->setWall(at(3, 16, 19, 0));
        QVERIFY(manager->fire(QStringLiteral("m"), QStringLiteral("t")));
        QCOMPARE(countsSeen, (QList<int>{0, 1}));
        QCOMPARE(cfg()->read(Core::Keys::reminderCount), 2);
    }

    void festivals()
    {
        m_clock->setWall(at(2, 14, 10, 0));
        QString name = QStringLiteral("stale");
        QVERIFY(ReminderManager::todayFestival(&name));
        QCOMPARE(name, QStringLiteral("情人节"));
        QCOMPARE(Core::festivalName(QDate(2026, 2, 14)), QStringLiteral("情人节"));
        QCOMPARE(Core::festivalName(QDate(2026, 12, 24)), QStringLiteral("平安夜"));
        QCOMPARE(Core::festivalName(QDate(2026, 12, 25)), QStringLiteral("圣诞节"));
        QCOMPARE(Core::festivalName(QDate(2026, 1, 2)), QString());
        QCOMPARE(Core::festivalTable().size(), 33);

        // A solar term is no festival for the day's check, but the holiday reminder names it.
        enableOnly("Holiday");
        freshManager(at(6, 21, 8, 0));
        QVERIFY(!ReminderManager::todayFestival(&name));
        QVERIFY(name.isEmpty());
        QCOMPARE(Core::festivalName(QDate(2026, 6, 21)), QStringLiteral("夏至"));
        QString message;
        QCOMPARE(tickAt(at(6, 21, 9, 0), &message), QStringLiteral("节日提醒"));
        QVERIFY(message.contains(QStringLiteral("夏至")));
        QCOMPARE(Core::reminderText("Holiday").messages.first().arg(QStringLiteral("夏至")),
                 QStringLiteral("今天是夏至，主人节日快乐呀~"));
    }

    void messagesFollowTheListAfterARandomStart()
    {
        enableOnly("Sleep");
        freshManager(at(3, 16, 19, 0));
        const QStringList lines = Core::reminderText("Sleep").messages;
        QString first;
        QCOMPARE(tickAt(at(3, 16, 22, 0), &first), QStringLiteral("熬夜提醒"));
        QString second;
        QCOMPARE(tickAt(at(3, 16, 23, 0), &second), QStringLiteral("熬夜提醒"));
        QCOMPARE(lines.indexOf(second), (lines.indexOf(first) + 1) % lines.size());
    }

    void recoveryMessage()
    {
        ReminderManager* manager = freshManager(at(3, 16, 8, 0));
        QSignalSpy spy(manager, &ReminderManager::reminderReady);
        manager->sendRecoveryMessage();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), QStringLiteral("康复啦"));
        QVERIFY(Core::recoveryLines().contains(spy.first().at(1).toString()));
    }
};

MB_TEST_MAIN(ReminderManagerTest)
#include "ReminderManagerTest.moc"
