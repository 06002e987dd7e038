#include "tests/support/TestProfile.h"
#include "tools/TaskRule.h"

#include <QTest>

namespace {
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 0));

TimedTask task(qint64 secondsAgo, int count = 0, int unit = 0)
{
    TimedTask task;
    task.description = QStringLiteral("t");
    task.triggerTime = kNow.addSecs(-secondsAgo);
    task.repeatCount = count;
    task.repeatUnit = unit;
    return task;
}

TimedTask with(TimedTask task, void (*change)(TimedTask&))
{
    change(task);
    return task;
}
} // namespace

Q_DECLARE_METATYPE(TimedTask)
Q_DECLARE_METATYPE(TimedTasks::Turn::Kind)

class TaskRuleTest : public QObject
{
    Q_OBJECT
private slots:
    void aTurn_data()
    {
        QTest::addColumn<TimedTask>("task");
        QTest::addColumn<bool>("answer");   // what carrying it out gives
        QTest::addColumn<TimedTasks::Turn::Kind>("kind");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<int>("steps");

        using T = TimedTasks::Turn;
        const TimedTask early = task(-1);
        QTest::newRow("a second early") << early << true << T::NotDue << false << false << early.triggerTime << 0;
        const TimedTask off = with(task(0), [](TimedTask& t) { t.enabled = false; });
        QTest::newRow("disabled") << off << true << T::NotDue << false << false << off.triggerTime << 0;
        const TimedTask done = with(task(0), [](TimedTask& t) { t.completed = true; });
        QTest::newRow("completed") << done << true << T::NotDue << true << false << done.triggerTime << 0;
        const TimedTask timeless = with(task(0), [](TimedTask& t) { t.triggerTime = QDateTime(); });
        QTest::newRow("no time") << timeless << true << T::NotDue << false << false << QDateTime() << 0;

        QTest::newRow("on time") << task(0) << true << T::Run << true << false << kNow << 0;
        QTest::newRow("at the grace's end") << task(600) << true << T::Run << true << false << kNow.addSecs(-600) << 0;
        QTest::newRow("a second past it") << task(601) << true << T::Missed << true << true << kNow.addSecs(-601) << 0;
        QTest::newRow("run, not carried out") << task(60) << false << T::Run << true << true << kNow.addSecs(-60) << 0;

        QTest::newRow("daily, on time") << task(60, 1) << true << T::Run << false << false
                                        << kNow.addSecs(-60).addDays(1) << 1;
        QTest::newRow("daily, cancelled") << task(60, 1) << false << T::Run << false << false
                                          << kNow.addSecs(-60).addDays(1) << 1;
        QTest::newRow("daily, 3 d 2 h late") << task(3 * 86400 + 7200, 1) << true << T::Missed << false << false
                                             << kNow.addSecs(22 * 3600) << 4;
        QTest::newRow("weekly, three weeks late") << task(21 * 86400, 1, 1) << true << T::Missed << false << false
                                                  << kNow.addDays(7) << 4;
        QTest::newRow("every 2 weeks") << task(0, 2, 1) << true << T::Run << false << false << kNow.addDays(14) << 1;
        // From 31 January to the 28th of February, and from there to the 28th of March.
        const TimedTask monthly = with(task(0, 1, 2), [](TimedTask& t) {
            t.triggerTime = QDateTime(QDate(2026, 1, 31), QTime(9, 0));
        });
        QTest::newRow("monthly from 31 January") << monthly << true << T::Missed << false << false
                                                 << QDateTime(QDate(2026, 3, 28), QTime(9, 0)) << 2;
        QTest::newRow("unknown unit goes by days") << task(0, 3, 7) << true << T::Run << false << false
                                                   << kNow.addDays(3) << 1;
        QTest::newRow("catching up stops at the limit")
            << task(30000LL * 86400, 1) << true << T::Missed << false << false
            << kNow.addDays(-30000 + TimedTasks::MaxCatchUpSteps) << TimedTasks::MaxCatchUpSteps;
    }
    void aTurn()
    {
        QFETCH(TimedTask, task);
        QFETCH(bool, answer);
        QFETCH(TimedTasks::Turn::Kind, kind);
        QFETCH(bool, completed);
        QFETCH(bool, missed);
        QFETCH(QDateTime, next);
        QFETCH(int, steps);

        const qint64 late = task.triggerTime.isValid() ? task.triggerTime.secsTo(kNow) : 0;
        QList<TimedTasks::Turn> handed;
        QList<QDateTime> stepped;
        const TimedTasks::Turn turn = TimedTasks::takeTurn(
            task, kNow,
            [&handed, answer](const TimedTasks::Turn& due) {
                handed << due;
                return answer;
            },
            [&stepped](const QDateTime& time) { stepped << time; });

        QCOMPARE(turn.kind, kind);
        QCOMPARE(handed.size(), kind == TimedTasks::Turn::NotDue ? 0 : 1);
        if (!handed.isEmpty()) {
            QCOMPARE(handed.first().kind, kind);
            QCOMPARE(handed.first().lateSeconds, late);
        }
        QCOMPARE(turn.performed, kind == TimedTasks::Turn::Run && answer);
        QCOMPARE(task.completed, completed);
        QCOMPARE(task.missed, missed);
        QCOMPARE(task.triggerTime, next);
        QCOMPARE(stepped.size(), steps);
        if (steps > 0)
            QCOMPARE(stepped.last(), next);
    }
};

MB_TEST_MAIN(TaskRuleTest)
#include "TaskRuleTest.moc"
