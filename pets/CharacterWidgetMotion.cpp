#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "companion/FeedLogManager.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/CompanionHub.h"
#include "pets/MotionClock.h"
#include "pets/PetGroundFood.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int RunGuardMs = 90000;
constexpr int TurnMs = 500;
constexpr int RunSpeed = 130;
constexpr int WalkSpeed = 70;
constexpr int MinGotoPx = 100;
constexpr int MinTripRoomPx = 140;
constexpr int CornerHalfRunPx = 140;
constexpr int CornerZoneWidth = 320;
constexpr int CornerZoneHeight = 240;
constexpr int JumpGraceMs = 800;
constexpr int DefaultJumpMs = 800;
constexpr qint64 RecentMealMs = 1800001;
constexpr double JumpSpan = 0.84;
constexpr double JumpStart = 0.08;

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

// The last walk mode logged by any pet window of the process.
std::optional<int>& loggedWalkMode()
{
    static std::optional<int> mode;
    return mode;
}
} // namespace

void CharacterWidget::initMotionTimers()
{
    m_runTimer = new QTimer(this);
    m_runTimer->setSingleShot(true);
    connect(m_runTimer, &QTimer::timeout, this, &CharacterWidget::onRunGuard);
    m_runIdleTimer = new QTimer(this);
    m_runIdleTimer->setSingleShot(true);
    connect(m_runIdleTimer, &QTimer::timeout, this, &CharacterWidget::onRunIdleTimer);
    scheduleNextRun();
    initWanderTimers();
}

bool CharacterWidget::hasActionArt(PetAction action) const
{
    if (!m_config || !m_config->hasAction(action) || !m_config->sprites().contains(action))
        return false;
    return !m_renderer || m_renderer->isLoaded() || m_renderer->hasFrames(action);
}

bool CharacterWidget::hasRunArt() const
{
    return hasActionArt(PetAction::MoveRunLoop);
}

QRect CharacterWidget::workArea() const
{
    const QRect here = availableAt(frameGeometry().center());
    return here.isEmpty() ? primaryArea() : here;
}

bool CharacterWidget::canRun(bool ignoreAction) const
{
    if ((m_config && !m_config->canMove()) || m_runState != RunState::None || m_exploreState != ExploreState::Home)
        return false;
    if (!isVisible() || m_fullscreenHidden || m_hotkeyHidden || !hasRunArt())
        return false;
    const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
    return ignoreAction || !m_anim || current == PetAction::IdleBreath || current == PetAction::None;
}

bool CharacterWidget::canRunTrip(bool userAsked) const
{
    if (!canRun(userAsked) || m_catWandUntilMs > 0 || m_wanderStepsLeft > 0)
        return false;
    const QRect area = workArea();
    if (area.isEmpty())
        return false;
    const int roomLeft = x() - area.x();
    const int roomRight = area.right() - width() - x();
    return std::max(roomLeft, roomRight) >= MinTripRoomPx;
}

QRect CharacterWidget::cornerZone() const
{
    const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
    const QRect area = workArea();
    if (area.isEmpty())
        return QRect(centre, QSize(CornerZoneWidth, CornerZoneHeight));
    const int w = width(), h = height();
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

void CharacterWidget::startRun(bool userAsked)
{
    if (m_config && !m_config->canMove()) {
        logInfo(LogCategory::Caps, QStringLiteral("move off, skip run"));
        return;
    }
    // A trip the user did not ask for leaves nothing of theirs hanging: an open box, a held button.
    if (!userAsked) {
        if (const char* busy = busyReason(false)) {
            logInfo(Widget, QStringLiteral("run: skip (%1)").arg(QLatin1String(busy)));
            return;
        }
    }
    if (!canRunTrip(userAsked)) {
        logInfo(Widget, QStringLiteral("run: skip (gate closed, userAsked=%1)").arg(userAsked ? 1 : 0));
        return;
    }
    if (userAsked)
        wakeForUserAction();
    const QRect area = workArea();
    if (area.isEmpty())
        return;
    const int w = width();
    const int origin = x();
    int target = 0;
    if (!m_cornerMode) {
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
    m_runOrigin = pos();
    m_runTarget = QPoint(target, y());
    m_runDistance = std::abs(target - origin);
    m_runState = RunState::Outbound;
    m_runLastTickMs = 0;
    m_jumping = false;
    planJumps();
    applyMoveAction(false);
    playAction(m_runAction, 0);
    m_runTimer->start(RunGuardMs);
    logInfo(Widget, QStringLiteral("run: start origin=%1 target=%2%3")
                        .arg(origin).arg(target).arg(m_cornerMode ? QStringLiteral(" corner=yes") : QString()));
}

bool CharacterWidget::runToPoint(const QPoint& target, bool fromWander, bool walk, bool userAsked)
{
    if (m_config && !m_config->canMove()) {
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
    const int w = width(), h = height();
    const int tx = std::max(area.x(), std::min(target.x() - w / 2, std::max(area.x(), area.right() - w)));
    const int ty = std::max(area.y(), std::min(target.y() - h / 2, std::max(area.y(), area.bottom() - h)));
    const QPoint from = pos();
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
    m_runLastTickMs = 0;
    m_jumping = false;
    const QString art = applyMoveAction(walk);
    if (m_runAction == PetAction::MoveRunLoop) {
        planJumps();
    } else {
        m_jumpPoints.clear();
        m_jumpIndex = 0;
    }
    logInfo(Widget, QStringLiteral("run: goto from=(%1,%2) to=(%3,%4) dist=%5 angle=%6 deg dir=%7 action=%8 art=%9%10")
                        .arg(from.x()).arg(from.y()).arg(tx).arg(ty).arg(distance)
                        .arg(degrees(dy, dx), QLatin1String(SectorNames[sectorOf(dx, dy)]),
                             petActionName(m_runAction), art,
                             fromWander ? QStringLiteral(" leg=wander") : QString()));
    playAction(m_runAction, 0);
    m_runTimer->start(RunGuardMs);
    return true;
}

QString CharacterWidget::applyMoveAction(bool walk)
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
    if (hasActionArt(primary))
        action = primary;
    else if (fallback != primary && hasActionArt(fallback))
        action = fallback;
    m_runAction = action;
    if (m_renderer)
        m_renderer->setMirrored(dx > 0);
    if (action == primary)
        return QStringLiteral("exact");
    if (action == fallback)
        return walk ? QStringLiteral("fallback_run") : QStringLiteral("fallback_updown");
    return QStringLiteral("fallback_loop");
}

// ---- Stepping

void CharacterWidget::runTick()
{
    if (m_runState == RunState::None)
        return;
    if (m_anim) {
        const PetAction current = m_anim->currentAction();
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
        playAction(m_runAction, 0);
    }
    if (m_runState == RunState::Goto) {
        gotoStep(now, dt);
        return;
    }
    if (m_runState == RunState::Turning) {
        if (now >= m_runTurnUntilMs) {
            m_runState = RunState::Inbound;
            m_jumping = false;
            planJumps();
            applyMoveAction(false);
        }
        return;
    }
    tripStep(now, dt);
}

void CharacterWidget::tripStep(qint64 now, qint64 dt)
{
    const bool out = m_runState == RunState::Outbound;
    const int goal = out ? m_runTarget.x() : m_runOrigin.x();
    const int passStart = out ? m_runOrigin.x() : m_runTarget.x();
    const int step = int(std::max<qint64>(1, dt * RunSpeed / 1000));
    const int before = x();
    const int wanted = std::abs(goal - before) <= step ? goal : before + (goal > before ? step : -step);
    if (wanted != before)
        move(wanted, y());
    const bool moved = x() != before;
    if (x() != goal && moved) {
        maybeJump(m_runDistance == 0 ? 0.0 : double(std::abs(x() - passStart)) / m_runDistance, now);
        return;
    }
    if (out) {
        m_runState = RunState::Turning;
        m_runTurnUntilMs = now + TurnMs;
        logInfo(Widget, QStringLiteral("run: far end reached, turning"));
    } else {
        logInfo(Widget, QStringLiteral("run: back home"));
        endRun(false);
    }
}

void CharacterWidget::gotoStep(qint64 now, qint64 dt)
{
    const double speed = m_runAction == PetAction::MoveWalkLoop ? WalkSpeed : RunSpeed;
    const double step = std::max(1.0, speed * double(dt) / 1000.0);
    const QPoint before = pos();
    // Someone else moved the window (a drag): the walk goes on from where it was put.
    if (std::abs(before.x() - qRound(m_runPos.x())) >= 3 || std::abs(before.y() - qRound(m_runPos.y())) >= 3)
        m_runPos = QPointF(before);
    const QPointF toTarget = QPointF(m_runTarget) - m_runPos;
    const double remaining = std::hypot(toTarget.x(), toTarget.y());
    const bool reached = step >= remaining;
    m_runPos = reached ? QPointF(m_runTarget) : m_runPos + toTarget * (step / remaining);
    const QPoint wanted(qRound(m_runPos.x()), qRound(m_runPos.y()));
    if (wanted != before)
        move(wanted);
    const bool stuck = wanted != before && pos() == before;
    if (!reached && !stuck) {
        const double left = remaining - step;
        maybeJump(m_runDistance == 0 ? 0.0 : 1.0 - left / m_runDistance, now);
        return;
    }
    logInfo(Widget, QStringLiteral("run: goto arrived at (%1,%2)").arg(x()).arg(y()));
    endRun(reached && !stuck);
}

void CharacterWidget::onRunGuard()
{
    if (m_runState == RunState::None)
        return;
    logInfo(Widget, QStringLiteral("run guard fired, forcing endRun"));
    endRun(false);
}

// The walk home and the walk to ground food take the end of their goto over; the arrival matters
// to them only.
void CharacterWidget::endRun(bool arrived)
{
    if (m_runState == RunState::None)
        return;
    m_tripMoved = m_tripMoved || pos() != m_runOrigin;
    m_runState = RunState::None;
    MotionClock::instance().remove(this);
    m_runLastTickMs = 0;
    m_jumping = false;
    m_jumpPoints.clear();
    m_jumpIndex = 0;
    if (m_runTimer)
        m_runTimer->stop();
    if (m_renderer)
        m_renderer->setMirrored(false);
    m_runAction = PetAction::MoveRunLoop;
    playAction(PetAction::IdleBreath, 0);
    if (m_goingHome) {
        m_goingHome = false;
        endWalkHome(arrived);
    } else {
        m_groundFood->runEnded(arrived);
        onWanderLegDone();
    }
    saveTripEnd();
}

// ---- Automatic run trips and the desktop double-click

void CharacterWidget::onRunIdleTimer()
{
    qint64 remaining = 0;
    if (homeRestPending(&remaining)) {
        m_runIdleTimer->start(int(remaining));
        return;
    }
    if (Core::ConfigManager::instance()->idleWalkMode() >= 1)
        startRun(false);
    scheduleNextRun();
}

void CharacterWidget::scheduleNextRun()
{
    // A preview stands inside its dialog: it never sets out on its own.
    if (!m_runIdleTimer || m_kind != PetWindowKind::Desktop)
        return;
    const int mode = Core::ConfigManager::instance()->idleWalkMode();
    std::optional<int>& logged = loggedWalkMode();
    if (logged != mode) {
        logged = mode;
        logInfo(Widget, QStringLiteral("run idle: walk mode %1").arg(mode));
    }
    int ms = 60000;
    if (mode == 1)
        ms = Core::Random::uniform(1440, 2999) * 1000;
    else if (mode == 2)
        ms = Core::Random::uniform(720, 1499) * 1000;
    m_runIdleTimer->start(ms);
}

bool CharacterWidget::homeRestPending(qint64* remainingMs) const
{
    const qint64 left = m_homeRestUntilMs - Core::Clock::elapsedMs();
    if (m_homeRestUntilMs <= 0 || left <= 0)
        return false;
    *remainingMs = left;
    return true;
}

void CharacterWidget::enableDesktopClickRun()
{
    CompanionHub::instance()->setDesktopClickTarget(this);
    logInfo(Widget, QStringLiteral("desktop-click run enabled"));
}

void CharacterWidget::onDesktopDoubleClicked(const QPoint& global)
{
    logInfo(Widget, QStringLiteral("desktop double-click at (%1,%2)").arg(global.x()).arg(global.y()));
    runToPoint(global, false, false, false);
}

// ---- Jumps

int CharacterWidget::jumpTier() const
{
    const int mood = needLevel(QStringLiteral("mood"), 50);
    const int energy = needLevel(QStringLiteral("energy"), 50);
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

int CharacterWidget::pickJumpCount(int tier)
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

int CharacterWidget::jumpDurationMs() const
{
    if (!m_config)
        return DefaultJumpMs;
    const SpriteActionSpec spec = m_config->sprites().value(PetAction::MoveRunJump);
    if (spec.count > 0 && spec.fps > 0)
        return std::max(1, spec.count * 1000 / spec.fps);
    return DefaultJumpMs;
}

void CharacterWidget::planJumps()
{
    m_jumpPoints.clear();
    m_jumpIndex = 0;
    if (!hasJumpArt())
        return;
    const int tier = jumpTier();
    const int want = pickJumpCount(tier);
    // The pixels a jump covers at the run speed, and so its spacing.
    const double pxPerJump = std::max(1.0, (jumpDurationMs() + 380) * double(RunSpeed) / 1000.0);
    const int maxFit = std::max(1, int(m_runDistance * JumpSpan / pxPerJump));
    const int n = std::max(0, std::min(want, maxFit));
    logInfo(Widget, QStringLiteral("run: jump plan n=%1 (tier=%2 want=%3 maxFit=%4) leg=%5px")
                        .arg(n).arg(tier).arg(want).arg(maxFit).arg(m_runDistance));
    const double spacing = JumpSpan / (n + 1);
    for (int i = 1; i <= n; ++i) {
        const double r = Core::Random::uniform(0, 999) / 1000.0;
        const double point = (r - 0.5) * spacing * 0.8 + i * spacing + JumpStart;
        m_jumpPoints.append(std::max(JumpStart, std::min(1.0 - JumpStart, point)));
    }
}

void CharacterWidget::maybeJump(double progress, qint64 now)
{
    // Points passed during a jump are dropped: one jump at most per step.
    do {
        if (m_jumpIndex >= m_jumpPoints.size() || progress < m_jumpPoints.at(m_jumpIndex))
            return;
        ++m_jumpIndex;
    } while (m_jumping);
    m_jumping = true;
    m_jumpDeadlineMs = now + jumpDurationMs() + JumpGraceMs;
    playAction(PetAction::MoveRunJump, 0);
    logInfo(Widget, QStringLiteral("run: jump at frac=%1 idx=%2/%3")
                        .arg(progress, 0, 'f', 2).arg(m_jumpIndex).arg(m_jumpPoints.size()));
}

} // namespace Desktop
