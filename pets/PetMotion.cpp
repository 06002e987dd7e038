#include "pets/PetMotion.h"

#include "companion/FeedLogManager.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/MotionClock.h"
#include "pets/PetView.h"
#include "platform/PetWindowFlags.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int RunGuardMs = 90000;
constexpr int TurnMs = 500;
constexpr int RunSpeed = 130;
constexpr int WalkSpeed = 70;
constexpr int MinGotoPx = 100;
// A desktop reports a move within milliseconds; one that has reported none of the last steps'
// moves for half a second holds the window where it is.
constexpr int MaxStepsUnreported = 10;
constexpr int MinTripRoomPx = 140;
constexpr int CornerHalfRunPx = 140;
constexpr int CornerZoneWidth = 320;
constexpr int CornerZoneHeight = 240;
constexpr int JumpGraceMs = 800;
constexpr int DefaultJumpMs = 800;
constexpr qint64 RecentMealMs = 1800001;
constexpr double JumpSpan = 0.84;
constexpr double JumpStart = 0.08;
constexpr int MinLegRoomPx = 120;
constexpr int WalkChance = 88;
constexpr double WalkSlope = 0.35;
constexpr double RunSlope = 1.7;
constexpr int Postponements = 6;
constexpr qint64 SkipLogSpacingMs = 300000;

const char* const SectorNames[] = {"right", "up_right", "up", "up_left", "left", "down_left", "down", "down_right"};

// Per sector: running primary and fallback, walking primary and fallback.
struct Gait
{
    PetAction runPrimary, runFallback, walkPrimary, walkFallback;
};
constexpr Gait Gaits[] = {
    {PetAction::MoveRunLoop, PetAction::MoveRunLoop, PetAction::MoveWalkLoop, PetAction::MoveRunLoop},
    {PetAction::MoveRunUpLeft, PetAction::MoveRunUp, PetAction::MoveRunUpLeft, PetAction::MoveRunUpLeft},
    {PetAction::MoveRunUp, PetAction::MoveRunLoop, PetAction::MoveRunUp, PetAction::MoveRunUp},
    {PetAction::MoveRunUpLeft, PetAction::MoveRunUp, PetAction::MoveRunUpLeft, PetAction::MoveRunUpLeft},
    {PetAction::MoveRunLoop, PetAction::MoveRunLoop, PetAction::MoveWalkLoop, PetAction::MoveRunLoop},
    {PetAction::MoveRunDownLeft, PetAction::MoveRunDown, PetAction::MoveRunDownLeft, PetAction::MoveRunDownLeft},
    {PetAction::MoveRunDown, PetAction::MoveRunLoop, PetAction::MoveRunDown, PetAction::MoveRunDown},
    {PetAction::MoveRunDownLeft, PetAction::MoveRunDown, PetAction::MoveRunDownLeft, PetAction::MoveRunDownLeft},
};

int sectorOf(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    double angle = std::atan2(double(-dy), double(dx)) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360.0;
    return int((angle + 22.5) / 45.0) % 8;
}

QString degrees(double dy, double dx)
{
    return QString::number(std::atan2(std::abs(dy), std::abs(dx)) * 180.0 / M_PI, 'f', 0);
}

QString angleOf(int dy, int dx)
{
    return QString::number(std::atan2(std::abs(double(dy)), double(dx)) * 180.0 / M_PI, 'f', 0);
}

int offsetBound(int distance, bool walk)
{
    return std::max(1, int(distance * (walk ? WalkSlope : RunSlope)));
}

QRect availableAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->availableGeometry() : QRect();
}

QRect primaryArea()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

// Jump counts wanted by liveliness tier, with their weights.
struct JumpChoice
{
    int jumps;
    int weight;
};
const QVector<JumpChoice> JumpTiers[] = {
    {{0, 55}, {1, 45}},
    {{1, 40}, {3, 40}, {5, 20}},
    {{3, 30}, {5, 45}, {8, 25}},
    {{5, 25}, {8, 45}, {12, 30}},
};

QTimer* singleShotTimer(QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    return timer;
}

int leftMs(const QTimer* timer)
{
    return timer->isActive() ? timer->remainingTime() : -1;
}
} // namespace

PetMotion::PetMotion(PetView& view, bool setsOut, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_setsOut(setsOut)
    , m_runTimer(singleShotTimer(this))
    , m_runIdleTimer(singleShotTimer(this))
    , m_wanderTimer(singleShotTimer(this))
    , m_wanderRestTimer(singleShotTimer(this))
{
    connect(m_runTimer, &QTimer::timeout, this, &PetMotion::onRunGuard);
    connect(m_runIdleTimer, &QTimer::timeout, this, &PetMotion::onRunIdleTimer);
    connect(m_wanderTimer, &QTimer::timeout, this, &PetMotion::onWanderTimer);
    connect(m_wanderRestTimer, &QTimer::timeout, this, &PetMotion::onWanderRestDone);
}

void PetMotion::armIdleTrips()
{
    scheduleNextRun();
    scheduleNextWander();
}

void PetMotion::setWalkMode(Core::WalkMode mode)
{
    if (m_walkModeTold && mode == m_walkMode)
        return;
    const bool wasOff = m_walkModeTold && m_walkMode == Core::WalkMode::Off;
    m_walkMode = mode;
    m_walkModeTold = true;
    if (!m_setsOut)
        return;
    logInfo(Widget, QStringLiteral("run idle: walk mode %1").arg(int(mode)));
    logInfo(Widget, QStringLiteral("explore idle: walk mode %1").arg(int(mode)));
    // Off stops the idle timers; back on, they start over. Between the other two modes the armed
    // timers run on and the next ones follow the new mode.
    if (mode == Core::WalkMode::Off || wasOff)
        armIdleTrips();
}

QWidget& PetMotion::window() const
{
    return *m_view.petWindow();
}

QRect PetMotion::workArea() const
{
    const QRect here = availableAt(window().frameGeometry().center());
    return here.isEmpty() ? primaryArea() : here;
}

bool PetMotion::canRun(bool ignoreAction) const
{
    if (!m_view.mayMove() || m_runState != RunState::None || m_view.exploring())
        return false;
    if (!m_view.inSight() || !m_view.hasArt(PetAction::MoveRunLoop))
        return false;
    const PetAction current = m_view.currentAction();
    return ignoreAction || !m_view.hasCharacter() || current == PetAction::IdleBreath || current == PetAction::None;
}

bool PetMotion::canRunTrip(bool userAsked) const
{
    if (!canRun(userAsked) || m_view.catWandActive() || m_wanderStepsLeft > 0)
        return false;
    const QRect area = workArea();
    if (area.isEmpty())
        return false;
    const QWidget& w = window();
    const int roomLeft = w.x() - area.x();
    const int roomRight = area.right() - w.width() - w.x();
    return std::max(roomLeft, roomRight) >= MinTripRoomPx;
}

QRect PetMotion::cornerZone() const
{
    const QWidget& win = window();
    const QPoint centre = win.pos() + QPoint(win.width() / 2, win.height() / 2);
    const QRect area = workArea();
    if (area.isEmpty())
        return QRect(centre, QSize(CornerZoneWidth, CornerZoneHeight));
    const int w = win.width(), h = win.height();
    const int left = area.x() + w / 2;
    const int right = area.right() - w / 2;
    const int top = area.y() + h / 2;
    const int bottom = area.bottom() - h / 2;
    const int zoneWidth = std::min(std::max(1, right - left + 1), CornerZoneWidth);
    const int zoneHeight = std::min(std::max(1, bottom - top + 1), CornerZoneHeight);
    const int zoneLeft = centre.x() >= (left + right) / 2 ? right - zoneWidth + 1 : left;
    const int zoneTop = centre.y() >= (top + bottom) / 2 ? bottom - zoneHeight + 1 : top;
    return QRect(zoneLeft, zoneTop, zoneWidth, zoneHeight);
}

// ---- Starting a movement

void PetMotion::startRun(bool userAsked)
{
    if (!m_view.mayMove()) {
        logInfo(LogCategory::Caps, QStringLiteral("move off, skip run"));
        return;
    }
    // A trip the user did not ask for leaves nothing of theirs hanging: an open box, a held button.
    if (!userAsked) {
        if (const char* busy = m_view.busyReason(false)) {
            logInfo(Widget, QStringLiteral("run: skip (%1)").arg(QLatin1String(busy)));
            return;
        }
    }
    if (!canRunTrip(userAsked)) {
        logInfo(Widget, QStringLiteral("run: skip (gate closed, userAsked=%1)").arg(userAsked ? 1 : 0));
        return;
    }
    if (userAsked)
        m_view.wakeForUserAction();
    const QRect area = workArea();
    if (area.isEmpty())
        return;
    QWidget& win = window();
    const int w = win.width();
    const int origin = win.x();
    const bool corner = m_view.cornerMode();
    int target = 0;
    if (!corner) {
        const int roomLeft = origin - area.x();
        const int roomRight = area.right() - w - origin;
        target = roomLeft < roomRight ? area.right() - w : area.x();
    } else {
        const QRect zone = cornerZone();
        const int half = std::min(zone.width() / 2, CornerHalfRunPx);
        const int centre = origin + w / 2;
        const int goal = centre - zone.left() > zone.right() - centre ? std::max(zone.left(), centre - half)
                                                                       : std::min(zone.right(), centre + half);
        target = goal - w / 2;
    }
    m_runArea = area;
    m_runOrigin = win.pos();
    m_runTarget = QPoint(target, win.y());
    m_runDistance = std::abs(target - origin);
    m_runState = RunState::Outbound;
    m_runLastTickMs = 0;
    m_jumping = false;
    planJumps(m_runDistance);
    applyMoveAction(false);
    m_view.play(m_runAction, 0);
    m_runTimer->start(RunGuardMs);
    logInfo(Widget, QStringLiteral("run: start origin=%1 target=%2%3")
                        .arg(origin).arg(target).arg(corner ? QStringLiteral(" corner=yes") : QString()));
}

bool PetMotion::runToPoint(const QPoint& target, bool fromWander, bool walk, bool userAsked, Goal goal)
{
    if (!m_view.mayMove()) {
        logInfo(LogCategory::Caps, QStringLiteral("move off, skip to-point"));
        return false;
    }
    if (!fromWander)
        endWanderTrip();
    if (!canRun(userAsked)) {
        logInfo(Widget, QStringLiteral("run: goto ignored (not idle) at (%1,%2)").arg(target.x()).arg(target.y()));
        return false;
    }
    QRect area = availableAt(target);
    if (area.isEmpty())
        area = workArea();
    if (area.isEmpty())
        return false;
    const QWidget& win = window();
    const int w = win.width(), h = win.height();
    const int tx = std::max(area.x(), std::min(target.x() - w / 2, std::max(area.x(), area.right() - w)));
    const int ty = std::max(area.y(), std::min(target.y() - h / 2, std::max(area.y(), area.bottom() - h)));
    const QPoint from = win.pos();
    const int dx = tx - from.x(), dy = ty - from.y();
    const int distance = int(std::hypot(double(dx), double(dy)));
    if (distance < MinGotoPx) {
        logInfo(Widget, QStringLiteral("run: goto ignored (too close, dist=%1)").arg(distance));
        return false;
    }
    m_runArea = area;
    m_runOrigin = from;
    m_runTarget = QPoint(tx, ty);
    m_runDistance = distance;
    m_runPos = QPointF(from);
    m_runState = RunState::Goto;
    m_goal = goal;
    m_runLastTickMs = 0;
    m_jumping = false;
    const QString art = applyMoveAction(walk);
    if (m_runAction == PetAction::MoveRunLoop) {
        planJumps(m_runDistance);
    } else {
        m_jumpPoints.clear();
        m_jumpIndex = 0;
    }
    logInfo(Widget, QStringLiteral("run: goto from=(%1,%2) to=(%3,%4) dist=%5 angle=%6 deg dir=%7 action=%8 art=%9%10")
                        .arg(from.x()).arg(from.y()).arg(tx).arg(ty).arg(distance)
                        .arg(degrees(dy, dx), QLatin1String(SectorNames[sectorOf(dx, dy)]),
                             petActionName(m_runAction), art,
                             fromWander ? QStringLiteral(" leg=wander") : QString()));
    m_view.play(m_runAction, 0);
    m_runTimer->start(RunGuardMs);
    return true;
}

QString PetMotion::applyMoveAction(bool walk)
{
    int dx = 0, dy = 0;
    if (m_runState == RunState::Goto) {
        dx = m_runTarget.x() - m_runOrigin.x();
        dy = m_runTarget.y() - m_runOrigin.y();
    } else {
        dx = m_runTarget.x() > m_runOrigin.x() ? 1 : -1;
        if (m_runState == RunState::Inbound)
            dx = -dx;
    }
    const Gait& gait = Gaits[sectorOf(dx, dy)];
    const PetAction primary = walk ? gait.walkPrimary : gait.runPrimary;
    const PetAction fallback = walk ? gait.walkFallback : gait.runFallback;
    PetAction action = PetAction::MoveRunLoop;
    if (m_view.hasArt(primary))
        action = primary;
    else if (fallback != primary && m_view.hasArt(fallback))
        action = fallback;
    m_runAction = action;
    m_view.setMirrored(dx > 0);
    if (action == primary)
        return QStringLiteral("exact");
    if (action == fallback)
        return walk ? QStringLiteral("fallback_run") : QStringLiteral("fallback_updown");
    return QStringLiteral("fallback_loop");
}

// ---- Stepping

void PetMotion::runTick()
{
    if (m_runState == RunState::None)
        return;
    if (m_view.hasCharacter()) {
        const PetAction current = m_view.currentAction();
        if (current != m_runAction && current != PetAction::MoveRunJump) {
            logInfo(Widget, QStringLiteral("run preempted by ") + petActionName(current));
            endRun(false);
            return;
        }
    }
    const qint64 now = Core::Clock::elapsedMs();
    if (m_runLastTickMs == 0) {
        m_runLastTickMs = now;
        return;
    }
    const qint64 dt = std::max<qint64>(0, now - m_runLastTickMs);
    m_runLastTickMs = now;
    if (m_jumping && now >= m_jumpDeadlineMs) {
        logInfo(Widget, QStringLiteral("run jump watchdog fired"));
        m_jumping = false;
        m_view.play(m_runAction, 0);
    }
    if (m_runState == RunState::Goto) {
        gotoStep(now, dt);
        return;
    }
    if (m_runState == RunState::Turning) {
        if (now >= m_runTurnUntilMs) {
            m_runState = RunState::Inbound;
            m_jumping = false;
            planJumps(m_runDistance);
            applyMoveAction(false);
        }
        return;
    }
    tripStep(now, dt);
}

QPoint PetMotion::standing(bool* held)
{
    *held = false;
    const QPoint told = window().pos();
    const QPoint last = m_lastTold;
    m_lastTold = told;
    if (m_unreported.isEmpty())
        return told;
    // The desktop reports the moves in the order they were asked for.
    const int reported = m_unreported.indexOf(told);
    if (reported >= 0) {
        m_stepsUnreported = 0;
        m_unreported.remove(0, reported + 1);
        return m_unreported.isEmpty() ? told : m_unreported.last();
    }
    if (told == last) {
        *held = ++m_stepsUnreported > MaxStepsUnreported;
        return m_unreported.last();
    }
    // Put elsewhere since (a drag): the movement goes on from there.
    m_unreported.clear();
    m_stepsUnreported = 0;
    return told;
}

QPoint PetMotion::stepTo(const QPoint& to, bool last)
{
    QWidget& win = window();
    if (last) {
        m_unreported.clear();
        win.move(to);
        return win.pos();
    }
    if (Platform::moveWindow(&win, to))
        return win.pos();
    m_unreported.append(to);
    return to;
}

void PetMotion::settleMoves()
{
    if (m_unreported.isEmpty())
        return;
    const QPoint asked = m_unreported.last();
    m_unreported.clear();
    m_stepsUnreported = 0;
    window().move(asked);
}

void PetMotion::tripStep(qint64 now, qint64 dt)
{
    const bool out = m_runState == RunState::Outbound;
    const int goal = out ? m_runTarget.x() : m_runOrigin.x();
    const int passStart = out ? m_runOrigin.x() : m_runTarget.x();
    const int step = int(std::max<qint64>(1, dt * RunSpeed / 1000));
    bool held = false;
    const QPoint before = standing(&held);
    const int wanted = std::abs(goal - before.x()) <= step ? goal : before.x() + (goal > before.x() ? step : -step);
    const int at = wanted != before.x() ? stepTo(QPoint(wanted, before.y()), wanted == goal).x() : before.x();
    const bool moved = at != before.x() && !held;
    if (at != goal && moved) {
        maybeJump(m_runDistance == 0 ? 0.0 : double(std::abs(at - passStart)) / m_runDistance, now);
        return;
    }
    settleMoves();
    if (out) {
        m_runState = RunState::Turning;
        m_runTurnUntilMs = now + TurnMs;
        logInfo(Widget, QStringLiteral("run: far end reached, turning"));
    } else {
        logInfo(Widget, QStringLiteral("run: back home"));
        endRun(false);
    }
}

void PetMotion::gotoStep(qint64 now, qint64 dt)
{
    const double speed = m_runAction == PetAction::MoveWalkLoop ? WalkSpeed : RunSpeed;
    const double step = std::max(1.0, speed * double(dt) / 1000.0);
    bool held = false;
    const QPoint before = standing(&held);
    // Someone else moved the window (a drag): the walk goes on from where it was put.
    if (std::abs(before.x() - qRound(m_runPos.x())) >= 3 || std::abs(before.y() - qRound(m_runPos.y())) >= 3)
        m_runPos = QPointF(before);
    const QPointF toTarget = QPointF(m_runTarget) - m_runPos;
    const double remaining = std::hypot(toTarget.x(), toTarget.y());
    const bool reached = step >= remaining;
    m_runPos = reached ? QPointF(m_runTarget) : m_runPos + toTarget * (step / remaining);
    const QPoint wanted(qRound(m_runPos.x()), qRound(m_runPos.y()));
    const bool stuck = held || (wanted != before && stepTo(wanted, reached) == before);
    if (!reached && !stuck) {
        const double left = remaining - step;
        maybeJump(m_runDistance == 0 ? 0.0 : 1.0 - left / m_runDistance, now);
        return;
    }
    const QWidget& win = window();
    logInfo(Widget, QStringLiteral("run: goto arrived at (%1,%2)").arg(win.x()).arg(win.y()));
    endRun(reached && !stuck);
}

void PetMotion::onRunGuard()
{
    if (m_runState == RunState::None)
        return;
    logInfo(Widget, QStringLiteral("run guard fired, forcing endRun"));
    endRun(false);
}

void PetMotion::jumpLanded()
{
    m_jumping = false;
    m_view.play(m_runAction, 0);
}

// The walk home and the walk to ground food take the end of their goto over; the arrival matters
// to them only.
void PetMotion::endRun(bool arrived)
{
    if (m_runState == RunState::None)
        return;
    settleMoves();
    if (window().pos() != m_runOrigin)
        emit moved();
    m_runState = RunState::None;
    MotionClock::instance().remove(m_view.petWindow());
    m_runLastTickMs = 0;
    m_jumping = false;
    m_jumpPoints.clear();
    m_jumpIndex = 0;
    m_runTimer->stop();
    m_view.setMirrored(false);
    m_runAction = PetAction::MoveRunLoop;
    m_view.play(PetAction::IdleBreath, 0);
    if (m_goal == Goal::Home) {
        m_goal = Goal::Spot;
        emit homeRunEnded(arrived);
    } else {
        emit runEnded(arrived);
        onWanderLegDone();
    }
    emit settled();
}

// ---- Automatic run trips

void PetMotion::onRunIdleTimer()
{
    qint64 remaining = 0;
    if (homeRestPending(&remaining)) {
        m_runIdleTimer->start(int(remaining));
        return;
    }
    if (m_walkMode != Core::WalkMode::Off)
        startRun(false);
    scheduleNextRun();
}

void PetMotion::scheduleNextRun()
{
    // A preview stands inside its dialog: it never sets out on its own.
    if (!m_setsOut)
        return;
    if (m_walkMode == Core::WalkMode::Off) {
        m_runIdleTimer->stop();
        return;
    }
    const int ms = m_walkMode == Core::WalkMode::Sometimes ? Core::Random::uniform(1440, 2999) * 1000
                                                            : Core::Random::uniform(720, 1499) * 1000;
    m_runIdleTimer->start(ms);
}

bool PetMotion::homeRestPending(qint64* remainingMs) const
{
    const qint64 left = m_homeRestUntilMs - Core::Clock::elapsedMs();
    if (m_homeRestUntilMs <= 0 || left <= 0)
        return false;
    *remainingMs = left;
    return true;
}

int PetMotion::runGuardLeftMs() const
{
    return leftMs(m_runTimer);
}

int PetMotion::nextRunInMs() const
{
    return leftMs(m_runIdleTimer);
}

QList<PetAction> PetMotion::actionsInPlay() const
{
    if (!isRunning() && !isWandering())
        return {};
    QList<PetAction> actions{PetAction::MoveRunJump};
    for (const Gait& gait : Gaits) {
        for (const PetAction action : {gait.runPrimary, gait.runFallback, gait.walkPrimary, gait.walkFallback}) {
            if (!actions.contains(action))
                actions.append(action);
        }
    }
    return actions;
}

int PetMotion::nextWanderInMs() const
{
    return leftMs(m_wanderTimer);
}

bool PetMotion::wanderResting() const
{
    return m_wanderRestTimer->isActive();
}

// ---- Jumps

int PetMotion::jumpTier() const
{
    const int mood = m_view.needLevel(QStringLiteral("mood"), 50);
    const int energy = m_view.needLevel(QStringLiteral("energy"), 50);
    const int average = (mood + energy) / 2;
    int tier = average >= 75 ? 3 : average >= 55 ? 2 : average >= 35 ? 1 : 0;
    const QDateTime now = Core::Clock::now();
    const QList<FeedLogEntry> newest = Core::FeedLogManager::instance()->recent(1);
    if (!newest.isEmpty() && newest.first().time.isValid()) {
        const qint64 age = newest.first().time.msecsTo(now);
        if (age >= 0 && age < RecentMealMs)
            ++tier;
    }
    const int hour = now.time().hour();
    if (hour < 6 || hour > 22)
        --tier;
    return std::max(0, std::min(3, tier));
}

int PetMotion::pickJumpCount(int tier)
{
    if (tier < 0 || tier >= int(std::size(JumpTiers)))
        return 1;
    const QVector<JumpChoice>& row = JumpTiers[tier];
    int total = 0;
    for (const JumpChoice& choice : row)
        total += choice.weight;
    int r = Core::Random::uniform(0, total - 1);
    for (const JumpChoice& choice : row) {
        if (choice.weight > r)
            return choice.jumps;
        r -= choice.weight;
    }
    return row.last().jumps;
}

int PetMotion::jumpDurationMs() const
{
    const int clip = m_view.spriteClipMs(PetAction::MoveRunJump);
    return clip > 0 ? clip : DefaultJumpMs;
}

void PetMotion::planJumps(int legPx)
{
    m_jumpPoints.clear();
    m_jumpIndex = 0;
    if (!m_view.hasArt(PetAction::MoveRunJump))
        return;
    const int tier = jumpTier();
    const int want = pickJumpCount(tier);
    // The pixels a jump covers at the run speed, and so its spacing.
    const double pxPerJump = std::max(1.0, (jumpDurationMs() + 380) * double(RunSpeed) / 1000.0);
    const int maxFit = std::max(1, int(legPx * JumpSpan / pxPerJump));
    const int n = std::max(0, std::min(want, maxFit));
    logInfo(Widget, QStringLiteral("run: jump plan n=%1 (tier=%2 want=%3 maxFit=%4) leg=%5px")
                        .arg(n).arg(tier).arg(want).arg(maxFit).arg(legPx));
    const double spacing = JumpSpan / (n + 1);
    for (int i = 1; i <= n; ++i) {
        const double r = Core::Random::uniform(0, 999) / 1000.0;
        const double point = (r - 0.5) * spacing * 0.8 + i * spacing + JumpStart;
        m_jumpPoints.append(std::max(JumpStart, std::min(1.0 - JumpStart, point)));
    }
}

void PetMotion::maybeJump(double progress, qint64 now)
{
    // Points passed during a jump are dropped: one jump at most per step.
    do {
        if (m_jumpIndex >= m_jumpPoints.size() || progress < m_jumpPoints.at(m_jumpIndex))
            return;
        ++m_jumpIndex;
    } while (m_jumping);
    m_jumping = true;
    m_jumpDeadlineMs = now + jumpDurationMs() + JumpGraceMs;
    m_view.play(PetAction::MoveRunJump, 0);
    logInfo(Widget, QStringLiteral("run: jump at frac=%1 idx=%2/%3")
                        .arg(progress, 0, 'f', 2).arg(m_jumpIndex).arg(m_jumpPoints.size()));
}

// ---- Wander trips

void PetMotion::scheduleNextWander()
{
    if (!m_setsOut)
        return;
    if (m_walkMode == Core::WalkMode::Off) {
        m_wanderRetries = 0;
        m_wanderTimer->stop();
        return;
    }
    const bool slow = m_walkMode == Core::WalkMode::Sometimes || !m_view.hasArt(PetAction::MoveWalkLoop) || m_view.cornerMode();
    m_wanderRetries = Postponements;
    m_wanderTimer->start((slow ? Core::Random::uniform(180, 359) : Core::Random::uniform(60, 149)) * 1000);
}

void PetMotion::onWanderTimer()
{
    qint64 remaining = 0;
    if (homeRestPending(&remaining)) {
        m_wanderTimer->start(int(remaining));
        return;
    }
    if (m_walkMode == Core::WalkMode::Off) {
        scheduleNextWander();
        return;
    }
    if (m_wanderStepsLeft > 0)
        return;
    const char* busy = m_view.busyReason(false);
    if (!busy) {
        startWanderTrip(false);
        return;
    }
    if (m_wanderRetries < 1) {
        scheduleNextWander();
    } else {
        --m_wanderRetries;
        m_wanderTimer->start(15000 + Core::Random::uniform(0, 9999));
    }
    const QString reason = QLatin1String(busy);
    const qint64 now = Core::Clock::elapsedMs();
    if (reason == m_wanderSkipReason && m_wanderSkipMs > 0 && now - m_wanderSkipMs < SkipLogSpacingMs)
        return;
    m_wanderSkipReason = reason;
    m_wanderSkipMs = now;
    logInfo(Widget, QStringLiteral("wander: skip (%1)").arg(reason));
}

void PetMotion::startWanderTrip(bool userAsked)
{
    if (!m_view.mayMove())
        return;
    if (userAsked)
        m_view.wakeForUserAction();
    m_wanderUserAsked = userAsked;
    m_wanderLegs = Core::Random::uniform(1, 3);
    m_wanderStepsLeft = m_wanderLegs;
    const QString corner = !m_view.cornerMode() ? QStringLiteral("no") : userAsked ? QStringLiteral("yes(user)")
                                                                                    : QStringLiteral("yes");
    logInfo(Widget, QStringLiteral("wander: trip start legs=%1 mode=%2 walkart=%3 corner=%4")
                        .arg(m_wanderLegs).arg(int(m_walkMode))
                        .arg(m_view.hasArt(PetAction::MoveWalkLoop) ? QStringLiteral("yes") : QStringLiteral("no"),
                             corner));
    nextWanderLeg();
}

void PetMotion::nextWanderLeg()
{
    const bool walk = m_view.hasArt(PetAction::MoveWalkLoop) && Core::Random::uniform(0, 99) < WalkChance;
    if (m_view.cornerMode() && !m_wanderUserAsked) {
        nextCornerLeg(walk);
        return;
    }
    const QRect area = workArea();
    if (area.isEmpty()) {
        endWanderTrip();
        return;
    }
    const QWidget& win = window();
    const int roomLeft = win.x() - area.x();
    const int roomRight = area.right() - win.width() - win.x();
    if (std::max(roomLeft, roomRight) < MinLegRoomPx) {
        logInfo(Widget, QStringLiteral("wander: trip end (no room left=%1 right=%2)").arg(roomLeft).arg(roomRight));
        endWanderTrip();
        return;
    }
    bool right = Core::Random::uniform(0, 1) == 1;
    if (right && roomRight < MinLegRoomPx)
        right = false;
    else if (!right && roomLeft < MinLegRoomPx)
        right = true;
    const int distance = walk ? Core::Random::uniform(200, 450) : Core::Random::uniform(300, 700);
    const int bound = offsetBound(distance, walk);
    const QPoint centre = win.pos() + QPoint(win.width() / 2, win.height() / 2);
    const int up = std::max(0, win.y() - area.y());
    const int down = std::max(0, area.bottom() - win.height() / 2 - (win.y() + win.height() / 2));
    const int dy = std::max(-up, std::min(down, Core::Random::uniform(-bound, bound)));
    const QPoint target(centre.x() + (right ? distance : -distance), centre.y() + dy);
    logInfo(Widget, QStringLiteral("wander: leg %1/%2 dist=%3 dy=%4 angle=%5 deg gait=%6")
                        .arg(m_wanderLegs - m_wanderStepsLeft + 1).arg(m_wanderLegs).arg(distance).arg(dy)
                        .arg(angleOf(dy, distance), walk ? QStringLiteral("walk") : QStringLiteral("run")));
    runToPoint(target, true, walk, m_wanderUserAsked);
    if (m_runState == RunState::None) {
        logInfo(Widget, QStringLiteral("wander: trip end (leg not started)"));
        endWanderTrip();
    }
}

void PetMotion::nextCornerLeg(bool walk)
{
    const QRect zone = cornerZone();
    const QWidget& win = window();
    const QPoint centre = win.pos() + QPoint(win.width() / 2, win.height() / 2);
    QPoint target = zone.center();
    if (zone.contains(centre)) {
        const int distance = Core::Random::uniform(120, 200) * (Core::Random::uniform(0, 1) == 1 ? 1 : -1);
        const int bound = offsetBound(std::abs(distance), walk);
        target = centre + QPoint(distance, Core::Random::uniform(-bound, bound));
    }
    target.setX(std::max(zone.left(), std::min(zone.right(), target.x())));
    target.setY(std::max(zone.top(), std::min(zone.bottom(), target.y())));
    const int distance = std::abs(target.x() - centre.x());
    const int dy = target.y() - centre.y();
    logInfo(Widget, QStringLiteral("wander: leg %1/%2 dist=%3 dy=%4 angle=%5 deg gait=%6 corner=yes")
                        .arg(m_wanderLegs - m_wanderStepsLeft + 1).arg(m_wanderLegs).arg(distance).arg(dy)
                        .arg(angleOf(dy, std::max(1, distance)), walk ? QStringLiteral("walk") : QStringLiteral("run")));
    runToPoint(target, true, walk, m_wanderUserAsked);
    if (m_runState == RunState::None) {
        logInfo(Widget, QStringLiteral("wander: trip end (corner leg not started)"));
        endWanderTrip();
    }
}

void PetMotion::onWanderLegDone()
{
    if (m_wanderStepsLeft <= 0)
        return;
    --m_wanderStepsLeft;
    if (m_wanderStepsLeft > 0) {
        m_wanderRestTimer->start(2000 + Core::Random::uniform(0, 3999));
        return;
    }
    scheduleNextWander();
    if (m_view.hasArt(PetAction::IdleLookaround)) {
        logInfo(Widget, QStringLiteral("wander: trip end, look around"));
        m_view.play(PetAction::IdleLookaround, 0);
    } else {
        logInfo(Widget, QStringLiteral("wander: trip end (idle_lookaround not in config)"));
    }
}

void PetMotion::onWanderRestDone()
{
    if (m_wanderStepsLeft <= 0)
        return;
    if (m_view.currentAction() == PetAction::IdleLie)
        m_view.play(PetAction::IdleBreath, 0);
    if (const char* busy = m_view.busyReason(false)) {
        logInfo(Widget, QStringLiteral("wander: trip end after rest (%1)").arg(QLatin1String(busy)));
        endWanderTrip();
        return;
    }
    nextWanderLeg();
}

void PetMotion::endWanderTrip()
{
    const bool wasRunning = m_wanderStepsLeft > 0;
    m_wanderStepsLeft = 0;
    m_wanderLegs = 0;
    m_wanderRestTimer->stop();
    if (m_view.currentAction() == PetAction::IdleLie)
        m_view.play(PetAction::IdleBreath, 0);
    if (wasRunning)
        scheduleNextWander();
    emit settled();
}

} // namespace Desktop
