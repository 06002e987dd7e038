#include "animation/FrameRetention.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QtTest>

using Desktop::FrameRetention;
using Desktop::PetAction;

namespace {
using Actions = QList<PetAction>;
} // namespace

// Which actions of a pet keep their decoded frames, on a clock the test drives.
class FrameRetentionTest : public QObject
{
    Q_OBJECT

private slots:
    void actionOnATimerIsHeldOnlyAroundItsStarts()
    {
        Test::FakeClock clock;
        FrameRetention retention;
        const auto now = [&clock] { return clock.monotonicMs(); };
        // Due again soon (a blink every few seconds): held throughout.
        FrameRetention blinking;
        blinking.started(PetAction::IdleBlink, now());
        clock.advanceMs(FrameRetention::ShowingRecheckMs);
        const qint64 soon = now() + FrameRetention::NearStartMs;
        FrameRetention::Plan plan = blinking.plan(now(), PetAction::IdleBreath, {{PetAction::IdleBlink, soon}});
        QVERIFY(plan.release.isEmpty());
        QVERIFY(plan.decodeAhead.isEmpty());
        QCOMPARE(plan.nextCheckMs, soon + FrameRetention::AheadMs);

        retention.started(PetAction::IdleLie, now());
        const qint64 due = now() + FrameRetention::NearStartMs + 5'000;
        // Still on show: kept, and looked at again soon.
        plan = retention.plan(now(), PetAction::IdleLie, {{PetAction::IdleLie, due}});
        QVERIFY(plan.release.isEmpty());
        QCOMPARE(plan.nextCheckMs, now() + FrameRetention::ShowingRecheckMs);

        // Played out with its next start far off: let go now, decoded again shortly before it.
        clock.advanceMs(FrameRetention::ShowingRecheckMs);
        plan = retention.plan(now(), PetAction::IdleBreath, {{PetAction::IdleLie, due}});
        QCOMPARE(plan.release, Actions{PetAction::IdleLie});
        QVERIFY(plan.decodeAhead.isEmpty());
        QCOMPARE(plan.nextCheckMs, due - FrameRetention::AheadMs);
        clock.advanceMs(plan.nextCheckMs - now());
        plan = retention.plan(now(), PetAction::IdleBreath, {{PetAction::IdleLie, due}});
        QCOMPARE(plan.decodeAhead, Actions{PetAction::IdleLie});
        QVERIFY(plan.release.isEmpty());
        // Asked once per start; should the start not come, the early decode goes.
        QVERIFY(retention.plan(now(), PetAction::IdleBreath, {{PetAction::IdleLie, due}}).decodeAhead.isEmpty());
        clock.advanceMs(3'000);
        plan = retention.plan(now(), PetAction::EmotionHappy, {{PetAction::IdleLie, now() + 60'000}});
        QCOMPARE(plan.release, Actions{PetAction::IdleLie});

        // The resting loop is never let go, due or not.
        retention.started(PetAction::IdleBreath, now());
        clock.advanceMs(FrameRetention::QuietMs * 2);
        plan = retention.plan(now(), PetAction::IdleLie, {{PetAction::IdleBreath, now() + 60'000}});
        QVERIFY(!plan.release.contains(PetAction::IdleBreath));
        QVERIFY(!plan.release.contains(PetAction::IdleLie));
    }

    void actionWithoutAKnownStartGoesAfterAQuietSpell()
    {
        Test::FakeClock clock;
        FrameRetention retention;
        const auto now = [&clock] { return clock.monotonicMs(); };
        retention.started(PetAction::InteractClick, now());
        const qint64 quietEnds = now() + FrameRetention::QuietMs;
        clock.advanceMs(5'000);
        FrameRetention::Plan plan = retention.plan(now(), PetAction::IdleBreath, {});
        QVERIFY(plan.release.isEmpty());
        QCOMPARE(plan.nextCheckMs, quietEnds);
        clock.advanceMs(quietEnds - now());
        plan = retention.plan(now(), PetAction::IdleBreath, {});
        QCOMPARE(plan.release, Actions{PetAction::InteractClick});
        QCOMPARE(plan.nextCheckMs, -1);

        // Shown all along (a sleep held on its last frame), it stays however long that lasts.
        retention.started(PetAction::IdleSleep, now());
        clock.advanceMs(FrameRetention::QuietMs * 3);
        plan = retention.plan(now(), PetAction::IdleSleep, {});
        QVERIFY(plan.release.isEmpty());
        QCOMPARE(plan.nextCheckMs, now() + FrameRetention::QuietMs);
    }
};

MB_TEST_MAIN(FrameRetentionTest)
#include "FrameRetentionTest.moc"
