#include "core/ConfigManager.h"
#include "pets/PetMotion.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TimerChecks.h"

#include <QScopeGuard>
#include <QtMath>
#include <QSignalSpy>

#include <memory>

using Desktop::PetAction;
using Desktop::PetMotion;

// Runs, walks and trips of the motion part on a fake window, stepped on the fake clock.
class PetMotionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakeRandom> m_random;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetMotion> m_motion;

    QPoint centre() const { return m_view->window.geometry().center() + QPoint(1, 1); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }

    void drive(qint64 maxMs)
    {
        m_motion->runTick();
        for (qint64 t = 0; t < maxMs && m_motion->isRunning(); t += 16) {
            m_clock->advanceMs(16);
            m_motion->runTick();
        }
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_random = std::make_unique<Test::FakeRandom>();
        m_view = std::make_unique<Test::FakePetView>();
        m_view->art = {PetAction::MoveRunLoop, PetAction::MoveWalkLoop, PetAction::IdleLookaround};
        m_view->current = PetAction::IdleBreath;
        m_motion = std::make_unique<PetMotion>(*m_view, true, nullptr);
    }
    void cleanup()
    {
        m_motion.reset();
        m_view.reset();
        m_random.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void theGaitFollowsTheDirectionAndTheArt_data()
    {
        QTest::addColumn<bool>("slopeArt");
        QTest::addColumn<bool>("walkArt");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("walk");
        QTest::addColumn<PetAction>("action");
        QTest::addColumn<QString>("art");
        QTest::newRow("walk right") << true << true << QPoint(300, 0) << true << PetAction::MoveWalkLoop << "exact";
        QTest::newRow("run left") << true << true << QPoint(-100, 0) << false << PetAction::MoveRunLoop << "exact";
        QTest::newRow("walk steeply up") << true << true << QPoint(20, -190) << true << PetAction::MoveRunUp << "exact";
        QTest::newRow("no walk art") << true << false << QPoint(300, 0) << true << PetAction::MoveRunLoop
                                     << "fallback_run";
        QTest::newRow("no slope art") << false << true << QPoint(0, -190) << false << PetAction::MoveRunLoop
                                      << "fallback_updown";
    }
    void theGaitFollowsTheDirectionAndTheArt()
    {
        QFETCH(bool, slopeArt);
        QFETCH(bool, walkArt);
        QFETCH(QPoint, offset);
        QFETCH(bool, walk);
        QFETCH(PetAction, action);
        QFETCH(QString, art);
        m_view->art = {PetAction::MoveRunLoop};
        if (slopeArt)
            m_view->art << PetAction::MoveRunUp << PetAction::MoveRunUpLeft;
        if (walkArt)
            m_view->art += PetAction::MoveWalkLoop;
        QVERIFY(m_motion->runToPoint(centre() + offset, false, walk, false));
        QCOMPARE(m_view->current, action);
        QCOMPARE(m_view->mirrored, offset.x() > 0);
        QVERIFY(logged(QStringLiteral("action=%1 art=%2").arg(Desktop::petActionName(action), art)));
    }

    void aGotoIsRefused_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("log");
        QTest::newRow("too close") << "close" << "run: goto ignored (too close, dist=99)";
        QTest::newRow("no move allowed") << "no-move" << "move off, skip to-point";
        QTest::newRow("exploring") << "exploring" << "run: goto ignored (not idle)";
        QTest::newRow("out of sight") << "hidden" << "run: goto ignored (not idle)";
        QTest::newRow("no run art") << "no-run-art" << "run: goto ignored (not idle)";
        QTest::newRow("another action") << "busy" << "run: goto ignored (not idle)";
    }
    void aGotoIsRefused()
    {
        QFETCH(QString, block);
        QFETCH(QString, log);
        m_view->moves = block != QLatin1String("no-move");
        m_view->away = block == QLatin1String("exploring");
        m_view->sight = block != QLatin1String("hidden");
        if (block == QLatin1String("no-run-art"))
            m_view->art.clear();
        if (block == QLatin1String("busy"))
            m_view->current = PetAction::EmotionHappy;
        const int dx = block == QLatin1String("close") ? 99 : 300;
        QVERIFY(!m_motion->runToPoint(centre() + QPoint(dx, 0), false, false, false));
        QVERIFY2(logged(log), qPrintable(m_profile->logText()));
        QVERIFY(!m_motion->isRunning());
        QCOMPARE(m_view->window.pos(), QPoint(100, 200));
    }

    // Arrival hands over to home or to whatever waits at the spot, never to both.
    void theEndOfARunGoesToItsGoal_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("a spot") << false << false;
        QTest::newRow("home") << true << false;
        QTest::newRow("home, its nest gone on the way") << true << true;
    }
    void theEndOfARunGoesToItsGoal()
    {
        QFETCH(bool, home);
        QFETCH(bool, dropped);
        QSignalSpy spot(m_motion.get(), &PetMotion::runEnded);
        QSignalSpy homeward(m_motion.get(), &PetMotion::homeRunEnded);
        QSignalSpy settled(m_motion.get(), &PetMotion::settled);
        QSignalSpy moved(m_motion.get(), &PetMotion::moved);
        QVERIFY(m_motion->runToPoint(centre() + QPoint(200, 0), false, false, false,
                                     home ? PetMotion::Goal::Home : PetMotion::Goal::Spot));
        if (dropped)
            m_motion->dropHomeGoal();
        drive(5000);
        QVERIFY(!m_motion->isRunning());
        QCOMPARE(m_view->window.pos(), QPoint(300, 200));
        const bool toHome = home && !dropped;
        QCOMPARE(homeward.count(), toHome ? 1 : 0);
        QCOMPARE(spot.count(), toHome ? 0 : 1);
        QCOMPARE((toHome ? homeward : spot).first().first().toBool(), true);
        QCOMPARE(moved.count(), 1);
        QVERIFY(settled.count() >= 1);
        QCOMPARE(m_view->current, PetAction::IdleBreath);
        QVERIFY(!m_view->mirrored);
    }

    // A desktop reports each move a little later: the walk goes on from where it asked to be, at
    // the pace of one that sees its moves at once, and still follows a drag and sees a window that
    // no longer follows it.
    void aWalkKeepsItsPaceWhileTheDesktopReportsLater_data()
    {
        QTest::addColumn<bool>("deferred");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("arrived");
        QTest::addColumn<int>("steps");
        // 200 px at 130 px a second; after the drag, the slant back up from 60 px lower (a step more
        // when the drag took the window from the place last reported).
        QTest::newRow("moved at once") << false << "none" << true << 31;
        QTest::newRow("reported later") << true << "none" << true << 31;
        QTest::newRow("dragged, moved at once") << false << "drag" << true << 33;
        QTest::newRow("dragged, reported later") << true << "drag" << true << 34;
        QTest::newRow("never reported") << true << "held" << false << 12;
    }
    void aWalkKeepsItsPaceWhileTheDesktopReportsLater()
    {
        QFETCH(bool, deferred);
        QFETCH(QString, event);
        QFETCH(bool, arrived);
        QFETCH(int, steps);
        Platform::simDeferMoves(deferred);
        const auto atOnce = qScopeGuard([] { Platform::simDeferMoves(false); });
        QSignalSpy ended(m_motion.get(), &PetMotion::runEnded);
        QVERIFY(m_motion->runToPoint(centre() + QPoint(200, 0), false, false, false));
        m_motion->runTick();
        int taken = 0;
        for (; taken < 100 && m_motion->isRunning(); ++taken) {
            m_clock->advanceMs(50);
            m_motion->runTick();
            // The desktop reports two steps' moves at a time.
            if (event != QLatin1String("held") && taken % 2 == 1)
                QCoreApplication::sendPostedEvents();
            if (event == QLatin1String("drag") && taken == 10)
                m_view->window.move(m_view->window.pos() + QPoint(0, 60));
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(taken, steps);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toBool(), arrived);
        if (arrived) {
            QVERIFY(logged(QStringLiteral("run: goto arrived at (300,200)")));
            QCOMPARE(m_view->window.pos(), QPoint(300, 200));
        }
    }

    void aRunTripComesBackAlikeWhileTheDesktopReportsLater_data()
    {
        QTest::addColumn<bool>("deferred");
        QTest::newRow("moved at once") << false;
        QTest::newRow("reported later") << true;
    }
    void aRunTripComesBackAlikeWhileTheDesktopReportsLater()
    {
        QFETCH(bool, deferred);
        Platform::simDeferMoves(deferred);
        const auto atOnce = qScopeGuard([] { Platform::simDeferMoves(false); });
        m_motion->startRun(true);
        QVERIFY(m_motion->isRunning());
        const int far = m_motion->runTarget().x();
        m_motion->runTick();
        int steps = 0;
        int farthest = m_view->window.x();
        for (; steps < 1000 && m_motion->isRunning(); ++steps) {
            m_clock->advanceMs(50);
            m_motion->runTick();
            if (steps % 2 == 1)
                QCoreApplication::sendPostedEvents();
            farthest = std::max(farthest, m_view->window.x());
        }
        QVERIFY(logged(QStringLiteral("run: far end reached, turning")));
        QVERIFY(logged(QStringLiteral("run: back home")));
        QCOMPARE(farthest, far);
        QCOMPARE(m_view->window.pos(), QPoint(100, 200));
        // Out and back in whole pixels of a 50 ms step at 130 px a second, and the half-second turn.
        QCOMPARE(steps, 2 * qCeil((far - 100) / 6.0) + 10);
    }

    // Neither trip the user did not ask for starts while something of theirs is open.
    void aBusyPetPostponesItsTrips_data()
    {
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("bubble") << QByteArray("bubble");
        QTest::newRow("command box") << QByteArray("command");
        QTest::newRow("catch round") << QByteArray("game");
        QTest::newRow("held button") << QByteArray("button-held");
    }
    void aBusyPetPostponesItsTrips()
    {
        QFETCH(QByteArray, reason);
        m_view->busyWith = reason.constData();
        m_motion->onRunIdleTimer();
        QCOMPARE(count(QStringLiteral("run: skip (%1)").arg(QLatin1String(reason))), 1);
        QVERIFY(m_motion->nextRunInMs() > 0);
        m_motion->scheduleNextWander();
        for (int i = 0; i < 6; ++i) {
            m_motion->onWanderTimer();
            QVERIFY(Test::nearInterval(m_motion->nextWanderInMs(), 15000));
        }
        QCOMPARE(m_motion->wanderRetries(), 0);
        m_motion->onWanderTimer();
        QCOMPARE(m_motion->wanderRetries(), 6);
        QCOMPARE(count(QStringLiteral("wander: skip (%1)").arg(QLatin1String(reason))), 1);
        QVERIFY(!m_motion->isWandering() && !m_motion->isRunning());
        QCOMPARE(m_view->window.pos(), QPoint(100, 200));
    }

    void thePaceFollowsModeArtAndCorner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("walkArt");
        QTest::addColumn<bool>("corner");
        QTest::addColumn<int>("shortestMs");
        QTest::newRow("off: no timer") << 0 << true << false << -1;
        QTest::newRow("often") << 2 << true << false << 60000;
        QTest::newRow("sometimes") << 1 << true << false << 180000;
        QTest::newRow("corner") << 2 << true << true << 180000;
        QTest::newRow("no walk art") << 2 << false << false << 180000;
    }
    void thePaceFollowsModeArtAndCorner()
    {
        QFETCH(int, mode);
        QFETCH(bool, walkArt);
        QFETCH(bool, corner);
        QFETCH(int, shortestMs);
        m_motion->setWalkMode(Core::WalkMode(mode));
        if (!walkArt)
            m_view->art.removeAll(PetAction::MoveWalkLoop);
        m_view->corner = corner;
        m_motion->scheduleNextWander();
        if (shortestMs < 0)
            QCOMPARE(m_motion->nextWanderInMs(), -1);
        else
            QVERIFY2(Test::nearInterval(m_motion->nextWanderInMs(), shortestMs), qPrintable(QString::number(m_motion->nextWanderInMs())));
        QCOMPARE(m_motion->wanderRetries(), shortestMs < 0 ? 0 : 6);
        m_motion->onWanderTimer();
        QCOMPARE(m_motion->isWandering(), mode > 0);
    }

    // Off keeps no idle timer; back on, both are armed again; the mode is logged when it changes.
    void theWalkModeArmsAndStopsTheIdleTimers_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("logLines");
        QTest::newRow("often") << QList<int>{2} << true << 1;
        QTest::newRow("off") << QList<int>{2, 0} << false << 2;
        QTest::newRow("off again") << QList<int>{2, 0, 0} << false << 2;
        QTest::newRow("back on") << QList<int>{2, 0, 1} << true << 3;
        QTest::newRow("sometimes") << QList<int>{2, 1} << true << 2;
    }
    void theWalkModeArmsAndStopsTheIdleTimers()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, armed);
        QFETCH(int, logLines);
        m_motion->armIdleTrips();
        for (int mode : modes)
            m_motion->setWalkMode(Core::WalkMode(mode));
        QCOMPARE(m_motion->nextRunInMs() >= 0, armed);
        QCOMPARE(m_motion->nextWanderInMs() >= 0, armed);
        QCOMPARE(m_profile->logText().count(QStringLiteral("run idle: walk mode")), logLines);
    }

    void aPendingHomeRestIsWaitedOut()
    {
        m_motion->restAtHomeUntil(m_clock->monotonicMs() + 5000);
        m_motion->onWanderTimer();
        QVERIFY(Test::nearInterval(m_motion->nextWanderInMs(), 5000));
        m_motion->onRunIdleTimer();
        QVERIFY(Test::nearInterval(m_motion->nextRunInMs(), 5000));
        QVERIFY(!m_motion->isWandering() && !m_motion->isRunning());
        m_motion->restAtHomeUntil(0);
        m_motion->onWanderTimer();
        QVERIFY(m_motion->isWandering());
    }

    void aTripOfTwoLegsRestsBetweenThemAndLooksAround()
    {
        QSignalSpy settled(m_motion.get(), &PetMotion::settled);
        // Two legs, each walking 200 px to the right.
        m_random->queue({2, 0, 1, 200, 0});
        m_motion->startWanderTrip(false);
        drive(10000);
        QVERIFY(m_motion->isWandering() && m_motion->wanderResting());
        m_random->queue({0, 1, 200, 0});
        m_motion->onWanderRestDone();
        QVERIFY(logged(QStringLiteral("wander: leg 2/2")));
        drive(10000);
        QVERIFY(!m_motion->isWandering());
        QVERIFY(logged(QStringLiteral("wander: trip end, look around")));
        QCOMPARE(m_view->current, PetAction::IdleLookaround);
        QCOMPARE(m_view->window.x(), 500);
        QCOMPARE(settled.count(), 2);
    }

    void jumpsNeedTheirArtAndTheirClip()
    {
        QCOMPARE(m_motion->jumpDurationMs(), 800);
        m_view->clipMs.insert(PetAction::MoveRunJump, 600);
        QCOMPARE(m_motion->jumpDurationMs(), 600);
        QVERIFY(m_motion->runToPoint(centre() + QPoint(400, 0), false, false, false));
        QVERIFY(m_motion->jumpPoints().isEmpty());
        QVERIFY(!logged(QStringLiteral("jump plan")));
        m_motion->endRun(false);
        m_view->art += PetAction::MoveRunJump;
        m_random->setHighest(true);
        m_view->levels = {{QStringLiteral("mood"), 80}, {QStringLiteral("energy"), 80}};
        QVERIFY(m_motion->runToPoint(centre() - QPoint(100, 0), false, false, false));
        QVERIFY(logged(QStringLiteral("run: jump plan n=1 (tier=3 want=12 maxFit=1) leg=100px")));
        QCOMPARE(m_motion->jumpPoints().size(), 1);
    }
};

MB_TEST_MAIN(PetMotionTest)
#include "PetMotionTest.moc"
