#include "animation/AnimationController.h"
#include "animation/FrameRetention.h"
#include "animation/PetRenderer.h"
#include "app/ProgramOpeners.h"
#include "command/CommandInput.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/PetCommands.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/MotionClock.h"
#include "pets/PetMotion.h"
#include "pets/PetToys.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Desktop::PetMotion;
using Peer = Test::PetWindowPeer;

namespace {
const QByteArray RunnerSprites =
    "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"move_run_loop\": {\"row\": 1, \"count\": 2},"
    "\"move_walk_loop\": {\"row\": 2, \"count\": 2}, \"move_run_up\": {\"row\": 3, \"count\": 2},"
    "\"move_run_up_left\": {\"row\": 3, \"count\": 2}, \"move_run_jump\": {\"row\": 2, \"count\": 4, \"fps\": 5},"
    "\"interact_click\": {\"row\": 0, \"count\": 2}, \"emotion_happy\": {\"row\": 1, \"count\": 2},"
    "\"idle_lookaround\": {\"row\": 0, \"count\": 2}";
const QByteArray RunnerActions =
    "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", \"loop\": true},"
    "\"move_walk_loop\": {\"anim\": \"walk\", \"loop\": true}, \"move_run_up\": {\"anim\": \"up\", \"loop\": true},"
    "\"move_run_up_left\": {\"anim\": \"upleft\", \"loop\": true}, \"move_run_jump\": {\"anim\": \"jump\"},"
    "\"interact_click\": {\"anim\": \"click\"}, \"emotion_happy\": {\"anim\": \"happy\", \"loop\": true},"
    "\"idle_lookaround\": {\"anim\": \"look\"}";
} // namespace

// Walking and running on the real window, stepped on the fake clock: the pictures a run plays, the
// actions it gives way to, the menu, the frame tick and the spot it saves. Where the pet goes and
// how it jumps is PetMotionTest's.
class CharacterWidgetMotionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("runner"), const QPoint& at = QPoint(100, 300))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(at);
        w->playAction(PetAction::IdleBreath, 0);
        return w;
    }

    static QPoint centreOf(const CharacterWidget* w) { return w->pos() + QPoint(w->width() / 2, w->height() / 2); }

    template <typename Until>
    static void driveUntil(CharacterWidget* w, Test::FakeClock& clock, qint64 maxMs, Until until)
    {
        Peer::motion(w)->runTick();
        for (qint64 t = 0; t < maxMs && !until(); t += 16) {
            clock.advanceMs(16);
            Peer::motion(w)->runTick();
        }
    }

    // Steps the movement every `stepMs` until it ends or `maxMs` have passed.
    static void drive(CharacterWidget* w, Test::FakeClock& clock, qint64 maxMs, int stepMs = 16)
    {
        Peer::motion(w)->runTick();
        for (qint64 t = 0; t < maxMs && w->motion().isRunning(); t += stepMs) {
            clock.advanceMs(stepMs);
            Peer::motion(w)->runTick();
        }
    }

    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void initTestCase()
    {
        installWindowOpeners();
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("runner"), RunnerSprites, RunnerActions);
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    // A run plays on the window's own picture: its loop, facing the way it goes, and the resting
    // loop facing ahead again once it is there. Where the run goes is PetMotionTest's.
    void aRunPlaysOnTheWindowsPicture()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        QVERIFY(Peer::motion(w)->runToPoint(centreOf(w) + QPoint(300, 0), false, false, false));
        QCOMPARE(w->animation()->currentAction(), PetAction::MoveRunLoop);
        QVERIFY(Peer::renderer(w)->isMirrored());
        drive(w, clock, 5000);
        QCOMPARE(w->pos(), QPoint(400, 300));
        QCOMPARE(w->animation()->currentAction(), PetAction::IdleBreath);
        QVERIFY(!Peer::renderer(w)->isMirrored());
    }

    // A run ends when another action takes over, and that action keeps playing; idle actions wait
    // while the pet runs.
    void anotherActionEndsTheRunAndIdleOnesWait()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        QVERIFY(Peer::motion(w)->runToPoint(centreOf(w) + QPoint(400, 0), false, false, false));
        Peer::motion(w)->runTick();
        w->playAction(PetAction::InteractClick, 0);
        Peer::motion(w)->runTick();
        QVERIFY(logged(QStringLiteral("run preempted by interact_click")));
        QVERIFY(!w->motion().isRunning());
        // The action that took over keeps playing.
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractClick);

        w->animation()->stop();
        w->playAction(PetAction::IdleBreath, 0);
        Peer::motion(w)->startRun(false);
        QVERIFY(w->motion().isRunning());
        // Idle actions wait while the pet runs.
        w->playAction(PetAction::IdleLookaround, 0);
        QVERIFY(logged(QStringLiteral("playAction idle_lookaround suppressed (self-run in flight)")));
    }

    void theDesktopDoubleClickRunsOnlyWhenIdle()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        QCOMPARE(CompanionHub::instance()->desktopClickTarget(), w);
        w->playAction(PetAction::EmotionHappy, 0);
        w->onDesktopDoubleClicked(QPoint(500, 400));
        QVERIFY(logged(QStringLiteral("run: goto ignored (not idle) at (500,400)")));
        w->animation()->stop();
        w->playAction(PetAction::IdleBreath, 0);
        w->onDesktopDoubleClicked(QPoint(500, 400));
        QVERIFY(w->motion().isRunning());
        QCOMPARE(w->animation()->currentAction(), PetAction::MoveRunLoop);
    }

    void theFrameTickStepsOnlyWhileSomethingMoves()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        QVERIFY(Peer::motion(w)->runToPoint(centreOf(w) + QPoint(300, 0), false, false, false));
        Peer::frameTick(w);
        // A mover steps on the shared motion clock, not on a timer of its own.
        QVERIFY(!Peer::frameTimerActive(w));
        QVERIFY(Desktop::MotionClock::instance().contains(w));
        QVERIFY(Desktop::MotionClock::instance().isTicking());
        QVERIFY(!Peer::tickResting(w));
        Peer::motion(w)->endRun(false);
        QVERIFY(!Desktop::MotionClock::instance().contains(w));
        clock.advanceMs(1000);
        Peer::frameTick(w);
        QVERIFY(Peer::tickResting(w));
    }

    // A right press opens the menu where the pet stands: the run, wander leg or jump under way stops
    // there, and neither the frames nor the idle timers move the pet while the menu is up.
    void thePetStandsStillUnderItsMenu_data()
    {
        QTest::addColumn<QString>("moving");
        QTest::newRow("run") << "run";
        QTest::newRow("wander leg") << "wander";
        QTest::newRow("jump") << "jump";
    }

    void thePetStandsStillUnderItsMenu()
    {
        QFETCH(QString, moving);
        Test::FakeClock clock;
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        PetMotion* motion = Peer::motion(w);
        if (moving == QLatin1String("wander"))
            motion->startWanderTrip(true);
        else
            QVERIFY(motion->runToPoint(centreOf(w) + QPoint(600, 0), false, false, false));
        if (moving == QLatin1String("jump")) {
            motion->planJumps(600);
            QVERIFY(!motion->jumpPoints().isEmpty());
            motion->maybeJump(motion->jumpPoints().first() + 0.01, Core::Clock::elapsedMs());
            QVERIFY(motion->jumping());
        }
        QVERIFY(motion->isRunning());
        driveUntil(w, clock, 200, [] { return false; });
        QVERIFY(motion->isRunning());

        bool menuSeen = false;
        QPoint pressedAt;
        QList<QPoint> whileOpen;
        QTimer::singleShot(0, w, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menuSeen = menu != nullptr;
            for (int i = 0; i < 40; ++i) {
                clock.advanceMs(16);
                motion->runTick();
            }
            motion->onRunIdleTimer();
            motion->onWanderTimer();
            motion->onWanderRestDone();
            whileOpen.append(w->pos());
            if (motion->isRunning() || motion->isWandering() || motion->jumping())
                whileOpen.append(QPoint(-1, -1));
            if (menu)
                menu->close();
        });
        pressedAt = w->pos();
        QTest::mousePress(w, Qt::RightButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QVERIFY(menuSeen);
        QCOMPARE(whileOpen, QList<QPoint>{pressedAt});
    }

    // ---- Wander trips

    void walkModeOffKeepsNoTimer()
    {
        Test::FakeClock clock;
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        Core::ConfigManager::instance()->setIdleWalkMode(Core::WalkMode::Off);
        QCOMPARE(Peer::motion(w)->nextWanderInMs(), -1);
        QCOMPARE(Peer::motion(w)->nextRunInMs(), -1);
        Peer::motion(w)->onWanderTimer();
        QVERIFY(!Peer::motion(w)->isWandering());
        QCOMPARE(Peer::motion(w)->nextWanderInMs(), -1);
        QVERIFY(!logged(QStringLiteral("wander: trip start")));
        Peer::motion(w)->startWanderTrip(true);
        QVERIFY(logged(QStringLiteral("wander: trip start legs=1 mode=0 walkart=yes corner=no")));
        QVERIFY(w->motion().isRunning());
    }

    // What the user has open keeps the pet where it is: a bubble, a half-typed command, a game.
    void aBubbleTheBoxOrAGameMakeThePetBusy_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("bubble") << "bubble";
        QTest::newRow("command box being typed into") << "command";
        QTest::newRow("food-catching round") << "game";
    }
    void aBubbleTheBoxOrAGameMakeThePetBusy()
    {
        QFETCH(QString, reason);
        CharacterWidget* w = pet();
        QCOMPARE(QString::fromLatin1(w->busyReason(false)), QString());
        if (reason == QLatin1String("bubble")) {
            w->showQuoteBubble(QStringLiteral("hi"), 0);
        } else if (reason == QLatin1String("command")) {
            w->commands().showCommandInput();
            Peer::commands(w)->commandInput()->findChild<QLineEdit*>()->setText(QStringLiteral("打"));
        } else {
            Peer::toys(w)->startCatchGame();
        }
        QCOMPARE(QString::fromLatin1(w->busyReason(false)), reason);
    }

    // The next trip far off (the wander timer armed), a trip's walk still stays decoded through the
    // rest between its legs, the frame retention's later looks included; the trip's end lets it go.
    void aTripKeepsItsGaitDecodedToItsEnd()
    {
        Test::FakeClock clock;
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        Peer::motion(w)->scheduleNextWander();
        QVERIFY(Peer::motion(w)->nextWanderInMs() >= 0);
        const Desktop::SpriteFrames walk = Peer::renderer(w)->frames(PetAction::MoveWalkLoop);
        random.queue({2, 0, 1, 200, 0});
        Peer::motion(w)->startWanderTrip(true);
        QCOMPARE(Peer::motion(w)->runAction(), PetAction::MoveWalkLoop);
        const Desktop::FramePiece* decodedPieces = &walk.pieces().first();
        drive(w, clock, 10000);
        QVERIFY(Peer::motion(w)->wanderResting());
        clock.advanceMs(5'000);
        Peer::reviewFrames(w);
        QVERIFY(walk.isDecoded());
        random.queue({0, 1, 200, 0});
        Peer::motion(w)->onWanderRestDone();
        QVERIFY(logged(QStringLiteral("wander: leg 2/2")));
        QCOMPARE(&walk.pieces().first(), decodedPieces);
        drive(w, clock, 10000);
        QVERIFY(!Peer::motion(w)->isWandering());

        clock.advanceMs(Desktop::FrameRetention::ShowingRecheckMs);
        Peer::reviewFrames(w);
        QVERIFY(!walk.isDecoded());
    }

    // Where an outing leaves the pet is saved once it is over, not at every stop on the way; the
    // first placement stays unsaved, and a shutdown saves the place a movement has got to.
    void theEndOfAnOutingIsSaved()
    {
        Test::FakeClock clock;
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        const auto saved = [this] {
            const QSettings ini(m_profile->iniPath(), QSettings::IniFormat);
            return ini.value(QStringLiteral("Slots/Slot_0/X"), -1).toInt();
        };
        QCOMPARE(saved(), -1);
        random.queue({2, 0, 1, 200, 0});
        Peer::motion(w)->startWanderTrip(false);
        drive(w, clock, 10000);
        QVERIFY(Peer::motion(w)->isWandering());
        QCOMPARE(saved(), -1);
        random.queue({0, 1, 200, 0});
        Peer::motion(w)->onWanderRestDone();
        drive(w, clock, 10000);
        QVERIFY(!Peer::motion(w)->isWandering());
        QCOMPARE(saved(), 500);

        w->playAction(PetAction::IdleBreath, 0);
        QVERIFY(Peer::motion(w)->runToPoint(centreOf(w) - QPoint(300, 0), false, false, false));
        drive(w, clock, 10000);
        QCOMPARE(w->x(), 200);
        QCOMPARE(saved(), 200);

        QVERIFY(Peer::motion(w)->runToPoint(centreOf(w) + QPoint(600, 0), false, false, false));
        for (int i = 0; i < 10; ++i) {
            clock.advanceMs(16);
            Peer::motion(w)->runTick();
        }
        const int midway = w->x();
        QVERIFY(w->motion().isRunning() && midway > 200);
        m_host.reset();
        QCOMPARE(saved(), midway);
    }
};

MB_TEST_MAIN(CharacterWidgetMotionTest)
#include "CharacterWidgetMotionTest.moc"
