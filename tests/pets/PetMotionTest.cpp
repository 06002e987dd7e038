#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "pets/PetMotion.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TimerChecks.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QtMath>
#include <QSignalSpy>

#include <cmath>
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
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }

    // In a good mood and rested, with the art to jump.
    void livelyWithJumpArt()
    {
        m_view->art += PetAction::MoveRunJump;
        m_view->levels = {{QStringLiteral("mood"), 80}, {QStringLiteral("energy"), 80}};
    }

    template <typename Until>
    void driveUntil(qint64 maxMs, Until until)
    {
        m_motion->runTick();
        for (qint64 t = 0; t < maxMs && !until(); t += 16) {
            m_clock->advanceMs(16);
            m_motion->runTick();
        }
    }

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
        QTest::addColumn<int>("pxPerSecond");
        QTest::newRow("walk right") << true << true << QPoint(300, 0) << true << PetAction::MoveWalkLoop << "exact" << 70;
        QTest::newRow("run left") << true << true << QPoint(-200, 0) << false << PetAction::MoveRunLoop << "exact" << 130;
        QTest::newRow("walk steeply up") << true << true << QPoint(20, -190) << true << PetAction::MoveRunUp << "exact"
                                         << 130;
        QTest::newRow("walk up and left") << true << true << QPoint(-150, -150) << true << PetAction::MoveRunUpLeft
                                          << "exact" << 130;
        QTest::newRow("run up and right") << true << true << QPoint(150, -150) << false << PetAction::MoveRunUpLeft
                                          << "exact" << 130;
        QTest::newRow("no walk art") << true << false << QPoint(300, 0) << true << PetAction::MoveRunLoop
                                     << "fallback_run" << 130;
        QTest::newRow("no slope art") << false << true << QPoint(0, -190) << false << PetAction::MoveRunLoop
                                      << "fallback_updown" << 130;
    }
    void theGaitFollowsTheDirectionAndTheArt()
    {
        QFETCH(bool, slopeArt);
        QFETCH(bool, walkArt);
        QFETCH(QPoint, offset);
        QFETCH(bool, walk);
        QFETCH(PetAction, action);
        QFETCH(QString, art);
        QFETCH(int, pxPerSecond);
        m_view->art = {PetAction::MoveRunLoop};
        if (slopeArt)
            m_view->art << PetAction::MoveRunUp << PetAction::MoveRunUpLeft;
        if (walkArt)
            m_view->art += PetAction::MoveWalkLoop;
        // Room for a second's run every way.
        m_view->window.move(300, 300);
        const QPoint start = m_view->window.pos();
        QVERIFY(m_motion->runToPoint(centre() + offset, false, walk, false));
        QCOMPARE(m_view->current, action);
        QCOMPARE(m_view->mirrored, offset.x() > 0);
        QVERIFY(logged(QStringLiteral("action=%1 art=%2").arg(Desktop::petActionName(action), art)));
        m_motion->runTick();
        m_clock->advanceMs(1000);
        m_motion->runTick();
        const QPoint moved = m_view->window.pos() - start;
        QVERIFY2(qAbs(std::hypot(moved.x(), moved.y()) - pxPerSecond) <= 1.5,
                 qPrintable(QStringLiteral("moved %1,%2").arg(moved.x()).arg(moved.y())));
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

    // ---- Runs to a point and run trips

    void aGotoOfAHundredPixelsRunsAndArrives()
    {
        QVERIFY(m_motion->runToPoint(centre() + QPoint(100, 0), false, false, false));
        QVERIFY(logged(QStringLiteral("run: goto from=(100,200) to=(200,200) dist=100 angle=0 deg dir=right "
                                      "action=move_run_loop art=exact")));
        QVERIFY(Test::nearInterval(m_motion->runGuardLeftMs(), 90000));
        drive(2000);
        QVERIFY(logged(QStringLiteral("run: goto arrived at (200,200)")));
        QCOMPARE(m_view->window.pos(), QPoint(200, 200));
        QCOMPARE(m_motion->runGuardLeftMs(), -1);
        QCOMPARE(m_view->current, PetAction::IdleBreath);
        QVERIFY(!m_view->mirrored);
    }

    void aTargetBeyondTheEdgeEndsFlush()
    {
        QVERIFY(m_motion->runToPoint(QPoint(area().right() + 500, area().bottom() + 500), false, false, false));
        const QPoint flush(area().right() - m_view->window.width(), area().bottom() - m_view->window.height());
        QVERIFY(logged(QStringLiteral("to=(%1,%2)").arg(flush.x()).arg(flush.y())));
        drive(20000);
        QCOMPARE(m_view->window.pos(), flush);
        QVERIFY(logged(QStringLiteral("run: goto arrived at (%1,%2)").arg(flush.x()).arg(flush.y())));
    }

    void aDragDuringAGotoContinuesFromTheNewPlace()
    {
        QVERIFY(m_motion->runToPoint(centre() + QPoint(400, 0), false, false, false));
        m_motion->runTick();
        m_clock->advanceMs(500);
        m_motion->runTick();
        const QPoint dropped(m_view->window.x(), m_view->window.y() + 60);
        m_view->window.move(dropped);
        m_clock->advanceMs(100);
        m_motion->runTick();
        QVERIFY(qAbs(m_view->window.y() - dropped.y()) <= 2);
        QVERIFY(m_view->window.x() > dropped.x());
        drive(10000);
        QCOMPARE(m_view->window.pos(), QPoint(500, 200));
    }

    // Another action ends a run; the guard ends a run that never does.
    void anotherActionOrTheGuardEndsTheRun()
    {
        QVERIFY(m_motion->runToPoint(centre() + QPoint(400, 0), false, false, false));
        m_motion->runTick();
        m_view->current = PetAction::InteractClick;
        m_motion->runTick();
        QVERIFY(logged(QStringLiteral("run preempted by interact_click")));
        QVERIFY(!m_motion->isRunning());

        m_view->current = PetAction::IdleBreath;
        m_motion->startRun(false);
        QVERIFY(m_motion->isRunning());
        m_motion->onRunGuard();
        QVERIFY(logged(QStringLiteral("run guard fired, forcing endRun")));
        QVERIFY(!m_motion->isRunning());
    }

    void aRunTripTurnsAndComesBack()
    {
        m_motion->startRun(false);
        const int far = area().right() - m_view->window.width();
        QVERIFY(logged(QStringLiteral("run: start origin=100 target=%1").arg(far)));
        QVERIFY(m_view->mirrored);
        driveUntil(20000, [this] { return m_motion->runState() == PetMotion::RunState::Turning; });
        QCOMPARE(m_view->window.x(), far);
        QVERIFY(logged(QStringLiteral("run: far end reached, turning")));
        m_clock->advanceMs(484);
        m_motion->runTick();
        QCOMPARE(m_view->window.x(), far);
        QVERIFY(m_view->mirrored);
        m_clock->advanceMs(16);
        m_motion->runTick();
        QVERIFY(!m_view->mirrored);
        drive(20000);
        QVERIFY(logged(QStringLiteral("run: back home")));
        QCOMPARE(m_view->window.x(), 100);
        QVERIFY(!m_motion->isRunning());
    }

    void aCornerRunStaysShort()
    {
        m_view->window.setGeometry(area().right() - 260, area().bottom() - 160, 120, 120);
        m_view->corner = true;
        const QRect zone = m_motion->cornerZone();
        QVERIFY(zone.width() <= 320 && zone.height() <= 240);
        QVERIFY(zone.contains(m_view->window.geometry().center()));
        const int origin = m_view->window.x();
        m_motion->startRun(false);
        QVERIFY(logged(QStringLiteral(" corner=yes")));
        QVERIFY(qAbs(m_motion->runTarget().x() - origin) <= 140);
        drive(20000);
        drive(20000);
        QCOMPARE(m_view->window.x(), origin);
    }

    // A window the desktop holds in place ends a goto where it is and turns a run trip at once.
    void aHeldWindowEndsThePass()
    {
        struct Pin : QObject
        {
            QWidget* window;
            QPoint at;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Move && window->pos() != at)
                    window->move(at);
                return false;
            }
        } filter;
        // Shown, so that each move reaches the filter at once.
        m_view->window.show();
        filter.window = &m_view->window;
        filter.at = m_view->window.pos();
        m_view->window.installEventFilter(&filter);
        QVERIFY(m_motion->runToPoint(centre() + QPoint(300, 0), false, false, false));
        drive(100);
        QVERIFY(!m_motion->isRunning());
        QCOMPARE(count(QStringLiteral("run: goto arrived at (%1,%2)").arg(filter.at.x()).arg(filter.at.y())), 1);
        m_view->current = PetAction::IdleBreath;
        m_motion->startRun(false);
        drive(100);
        QVERIFY(logged(QStringLiteral("run: far end reached, turning")));
        m_view->window.removeEventFilter(&filter);
    }

    // ---- Wander legs

    void noRoomOnEitherSideEndsTheTrip()
    {
        m_view->window.setGeometry(area().x() + 100, 300, area().width() - 200, 200);
        m_motion->startWanderTrip(false);
        QVERIFY(logged(QStringLiteral("wander: trip end (no room left=100 right=99)")));
        QVERIFY(!m_motion->isWandering());
    }

    void legsHeadAwayFromANearEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("coin");
        QTest::addColumn<bool>("right");
        QTest::newRow("near the left edge, coin left") << 50 << 0 << true;
        QTest::newRow("near the right edge, coin right") << -50 << 1 << false;
        QTest::newRow("room on both sides, coin left") << 300 << 0 << false;
    }
    void legsHeadAwayFromANearEdge()
    {
        QFETCH(int, x);
        QFETCH(int, coin);
        QFETCH(bool, right);
        const int left = x >= 0 ? area().x() + x : area().right() - m_view->window.width() + x;
        m_view->window.move(left, 300);
        // One leg, walking, the coin, 200 px, no slope.
        m_random->queue({1, 0, coin, 200, 0});
        m_motion->startWanderTrip(false);
        QVERIFY(m_motion->isRunning());
        QCOMPARE(m_motion->runTarget().x() > left, right);
        QVERIFY(logged(QStringLiteral("wander: leg 1/1 dist=200 dy=0 angle=0 deg gait=walk")));
        QVERIFY(logged(QStringLiteral(" leg=wander")));
    }

    void theSlopeKeepsTheWindowInside()
    {
        m_view->window.move(300, area().y() + 10);
        // One leg, running, to the right, 300 px, as steep upwards as a run may go.
        m_random->queue({1, 99, 1, 300, -510});
        m_motion->startWanderTrip(false);
        QVERIFY(logged(QStringLiteral("wander: leg 1/1 dist=300 dy=-10 angle=2 deg gait=run")));
        QCOMPARE(m_motion->runTarget().y(), area().y());
    }

    void cornerTripsStayInTheZone()
    {
        m_random->setHighest(true);
        m_view->window.setGeometry(area().right() - 260, area().bottom() - 160, 120, 120);
        m_view->corner = true;
        const QRect zone = m_motion->cornerZone();
        m_motion->startWanderTrip(false);
        QVERIFY(logged(QStringLiteral("corner=yes")));
        if (m_motion->isRunning()) {
            const QPoint targetCentre = m_motion->runTarget() + QPoint(m_view->window.width() / 2, m_view->window.height() / 2);
            QVERIFY(zone.adjusted(-1, -1, 1, 1).contains(targetCentre));
        } else {
            QVERIFY(logged(QStringLiteral("wander: trip end (corner leg not started)")));
        }
        // The user's own trip in corner mode walks an ordinary leg.
        m_motion->endRun(false);
        m_motion->endWanderTrip();
        m_motion->startWanderTrip(true);
        QVERIFY(logged(QStringLiteral("corner=yes(user)")));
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
        // The next trip is planned.
        QVERIFY(m_motion->nextWanderInMs() >= 0);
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

    void jumpsFitTheLeg_data()
    {
        QTest::addColumn<int>("leg");
        QTest::addColumn<int>("maxFit");
        QTest::newRow("300 px") << 300 << 1;
        QTest::newRow("700 px") << 700 << 3;
    }
    void jumpsFitTheLeg()
    {
        QFETCH(int, leg);
        QFETCH(int, maxFit);
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        livelyWithJumpArt();
        m_random->setHighest(true);
        QCOMPARE(m_motion->jumpTier(), 3);
        QCOMPARE(PetMotion::pickJumpCount(3), 12);
        m_motion->planJumps(leg);
        QCOMPARE(m_motion->jumpPoints().size(), maxFit);
        for (double point : m_motion->jumpPoints())
            QVERIFY(point >= 0.08 && point <= 0.92);
    }

    void aTierZeroDrawOfNoJumpsPlansNone()
    {
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        m_view->art += PetAction::MoveRunJump;
        m_view->levels = {{QStringLiteral("mood"), 30}, {QStringLiteral("energy"), 30}};
        QCOMPARE(m_motion->jumpTier(), 0);
        m_motion->planJumps(5000);
        QVERIFY(m_motion->jumpPoints().isEmpty());
    }

    // A meal within the last half hour lifts the tier; the late hour costs one.
    void livelinessTier()
    {
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(23, 20)));
        livelyWithJumpArt();
        FoodItem meal;
        meal.id = QStringLiteral("cookie");
        Core::FeedLogManager::instance()->logFeed(meal, QStringLiteral("corgi"), false);
        m_clock->advanceMs(10 * 60 * 1000);
        QCOMPARE(m_motion->jumpTier(), 3);
        m_clock->advanceMs(30 * 60 * 1000);
        QCOMPARE(m_motion->jumpTier(), 2);
    }

    void theWatchdogEndsAJumpThatNeverEnds()
    {
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        livelyWithJumpArt();
        QVERIFY(m_motion->runToPoint(centre() + QPoint(400, 0), false, false, false));
        m_motion->runTick();
        // A plan of one jump, passed at once.
        m_motion->planJumps(300);
        QCOMPARE(m_motion->jumpPoints().size(), 1);
        m_motion->maybeJump(1.0, Core::Clock::elapsedMs());
        QVERIFY(m_motion->jumping());
        QCOMPARE(m_view->current, PetAction::MoveRunJump);
        m_clock->advanceMs(800 + 800 - 1);
        m_motion->runTick();
        QVERIFY(m_motion->jumping());
        m_clock->advanceMs(1);
        m_motion->runTick();
        QVERIFY(!m_motion->jumping());
        QCOMPARE(m_view->current, PetAction::MoveRunLoop);
        QVERIFY(m_motion->isRunning());
    }

    void twoPointsPassedInOneStepStartOneJump()
    {
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        livelyWithJumpArt();
        QVERIFY(m_motion->runToPoint(centre() + QPoint(400, 0), false, false, false));
        // Five jumps wanted, three fit: near 0.21, 0.42 and 0.63 of the leg.
        m_motion->planJumps(600);
        QCOMPARE(m_motion->jumpPoints().size(), 3);
        m_motion->maybeJump(0.45, Core::Clock::elapsedMs());
        QCOMPARE(count(QStringLiteral("run: jump at frac=0.45 idx=1/3")), 1);
        m_motion->maybeJump(0.5, Core::Clock::elapsedMs());
        QCOMPARE(count(QStringLiteral("run: jump at")), 1);
        QCOMPARE(m_motion->jumpIndex(), 2);
    }
};

MB_TEST_MAIN(PetMotionTest)
#include "PetMotionTest.moc"
