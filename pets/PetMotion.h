#pragma once

#include "animation/PetNames.h"
#include "core/SettingsKeys.h"
#include "pets/PetServices.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QList>
#include <QRect>
#include <QVector>

class QTimer;

namespace Desktop {

class PetView;

// How the pet gets about on the desktop: walking and running to a point, the run trip out and
// back, the wander trips of a few legs, the jumps along a run, and the idle timers that set the
// trips off.
class PetMotion : public QObject, public PetMotionService
{
    Q_OBJECT
public:
    // A run trip out, the turn at its far end, the way back, or a run to a point.
    enum class RunState { None, Outbound, Turning, Inbound, Goto };
    // Where a run to a point is headed: home takes the end of its run over.
    enum class Goal { Spot, Home };

    // `setsOut`: the pet goes on trips of its own (a desktop pet; a preview never does).
    PetMotion(PetView& view, bool setsOut, QObject* parent);

    // Arms the idle run and wander timers.
    void armIdleTrips();
    // The user's walk mode, pushed in by the hub; while it is off no idle timer runs.
    void setWalkMode(Core::WalkMode mode);
    Core::WalkMode walkMode() const { return m_walkMode; }

    void startRun(bool userAsked);
    // `target` is the wanted window centre in global pixels; false when the goto was refused.
    bool runToPoint(const QPoint& target, bool fromWander, bool walk, bool userAsked, Goal goal = Goal::Spot);
    bool walkTo(const QPoint& centre) override { return runToPoint(centre, false, true, true); }
    // The walk home was called off (its nest went): its run ends as any other.
    void dropHomeGoal() { m_goal = Goal::Spot; }
    void endRun(bool arrived);
    // One movement step; the frame tick calls it while a movement runs.
    void runTick();
    // The jump clip ended within a run: the run's gait goes on.
    void jumpLanded();

    void startWanderTrip(bool userAsked);
    void endWanderTrip();

    bool canRun(bool ignoreAction) const;
    bool canRunTrip(bool userAsked) const;
    // The window centres a pet in corner mode keeps to.
    QRect cornerZone() const;
    // The work area of the screen under the window, else of the primary screen.
    QRect workArea() const;

    RunState runState() const { return m_runState; }
    bool isRunning() const override { return m_runState != RunState::None; }
    bool isWandering() const { return m_wanderStepsLeft > 0; }
    // The gait the movement plays.
    PetAction runAction() const { return m_runAction; }
    // What a movement or trip under way may play again before it ends, the stops between legs
    // included: every gait and the jump. Empty when nothing moves.
    QList<PetAction> actionsInPlay() const;
    bool jumping() const { return m_jumping; }
    // The target of the movement's window top-left and the length of its leg.
    QPoint runTarget() const { return m_runTarget; }
    int runDistance() const { return m_runDistance; }
    // The leg's jumps as fractions of its length, and how many have been passed.
    const QVector<double>& jumpPoints() const { return m_jumpPoints; }
    int jumpIndex() const { return m_jumpIndex; }

    // A rest at home until `untilMs` on the monotonic clock holds the idle trips back; 0: none.
    void restAtHomeUntil(qint64 untilMs) { m_homeRestUntilMs = untilMs; }
    // A rest at home still runs; `remainingMs` is how long.
    bool homeRestPending(qint64* remainingMs) const;

    // The liveliness of the pet from its mood, energy, last meal and the hour; 0 to 3.
    int jumpTier() const;
    static int pickJumpCount(int tier);
    int jumpDurationMs() const;
    // Draws the jumps along a leg of `legPx`.
    void planJumps(int legPx);
    void maybeJump(double progress, qint64 now);

    // The timers' ends, called by them and by tests.
    void onRunGuard();
    void onRunIdleTimer();
    void onWanderTimer();
    void onWanderRestDone();
    void scheduleNextWander();
    // How long until the timer fires; -1 while it rests.
    int runGuardLeftMs() const;
    int nextRunInMs() const;
    int nextWanderInMs() const;
    bool wanderResting() const;
    // The postponements a busy pet still has before the wander waits for its next turn.
    int wanderRetries() const { return m_wanderRetries; }

signals:
    // The window left the place the movement started from.
    void moved();
    // A run ended that was not going home: the pet may have reached its food.
    void runEnded(bool arrived);
    void homeRunEnded(bool arrived);
    // A run or a wander trip ended: the window may save where the outing left it.
    void settled();

private:
    QWidget& window() const;
    // Sets the gait for the direction of travel; returns how well the art matched it.
    QString applyMoveAction(bool walk);
    void gotoStep(qint64 now, qint64 dt);
    void tripStep(qint64 now, qint64 dt);
    // Where the window stands before a step as far as the movement can tell; `held` when the
    // desktop has stopped following its moves.
    QPoint standing(bool* held);
    // Moves the window a step, to `to`; returns where it stands now as far as the movement can
    // tell. The `last` step of a movement goes through the toolkit, so that whatever reads the
    // window's place after the movement finds it there.
    QPoint stepTo(const QPoint& to, bool last);
    // The moves asked for are reported by now: the toolkit has the window where the movement left it.
    void settleMoves();
    void scheduleNextRun();
    void nextWanderLeg();
    void nextCornerLeg(bool walk);
    void onWanderLegDone();

    PetView& m_view;
    const bool m_setsOut;
    Core::WalkMode m_walkMode = Core::WalkMode::Often;
    // Told its mode at least once; the first one is logged whatever it is.
    bool m_walkModeTold = false;

    RunState m_runState = RunState::None;
    Goal m_goal = Goal::Spot;
    PetAction m_runAction = PetAction::MoveRunLoop;
    QPoint m_runOrigin;
    QPoint m_runTarget;
    QPointF m_runPos;
    // The moves the desktop has not reported yet, oldest first, and the place pos() told at the
    // last step; the steps since the desktop last reported one of them.
    QVector<QPoint> m_unreported;
    QPoint m_lastTold;
    int m_stepsUnreported = 0;
    int m_runDistance = 0;
    // The work area of the movement, looked up once when it starts.
    QRect m_runArea;
    qint64 m_runLastTickMs = 0;
    qint64 m_runTurnUntilMs = 0;
    QTimer* m_runTimer = nullptr;
    QTimer* m_runIdleTimer = nullptr;
    // End of a rest at home on the monotonic clock; 0 when none.
    qint64 m_homeRestUntilMs = 0;

    bool m_jumping = false;
    QVector<double> m_jumpPoints;
    int m_jumpIndex = 0;
    qint64 m_jumpDeadlineMs = 0;

    QTimer* m_wanderTimer = nullptr;
    QTimer* m_wanderRestTimer = nullptr;
    int m_wanderStepsLeft = 0;
    bool m_wanderUserAsked = false;
    int m_wanderLegs = 0;
    int m_wanderRetries = 0;
    QString m_wanderSkipReason;
    qint64 m_wanderSkipMs = 0;
};

} // namespace Desktop
