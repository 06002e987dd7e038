#include "pets/MotionClock.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Desktop::MotionClock;

// The shared clock of moving pets: one timer for all of them, each stepped once per tick.
class MotionClockTest : public QObject
{
    Q_OBJECT

private slots:
    void oneTickStepsEveryMoverOnce()
    {
        MotionClock& clock = MotionClock::instance();
        QObject a, b;
        int stepsA = 0, stepsB = 0;
        clock.add(&a, [&] { ++stepsA; });
        clock.add(&b, [&] { ++stepsB; });
        clock.add(&a, [&] { stepsA += 100; }); // already there: keeps its one step
        QVERIFY(clock.isTicking());
        QTRY_VERIFY_WITH_TIMEOUT(stepsA >= 3, 2000);
        QVERIFY(std::abs(stepsA - stepsB) <= 1);
        QVERIFY(stepsA < 100);
        clock.remove(&a);
        clock.remove(&b);
        QVERIFY(!clock.isTicking());
    }

    void aStepMayEndOtherMoversAndGoneOwnersDropOut()
    {
        MotionClock& clock = MotionClock::instance();
        QObject first, second;
        auto third = std::make_unique<QObject>();
        int secondSteps = 0;
        int firstSteps = 0;
        // The first mover's step ends the second's movement and destroys the third before their turn.
        clock.add(&first, [&] {
            ++firstSteps;
            clock.remove(&second);
            third.reset();
        });
        clock.add(&second, [&] { ++secondSteps; });
        clock.add(third.get(), [] { QFAIL("a destroyed owner was stepped"); });
        QTRY_VERIFY_WITH_TIMEOUT(firstSteps >= 2, 2000);
        QCOMPARE(secondSteps, 0);
        QVERIFY(!clock.contains(&second));
        clock.remove(&first);
        QVERIFY(!clock.isTicking());
    }
};

QTEST_MAIN(MotionClockTest)
#include "MotionClockTest.moc"
