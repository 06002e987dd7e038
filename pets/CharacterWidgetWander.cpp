#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int MinLegRoomPx = 120;
constexpr int WalkChance = 88;
constexpr double WalkSlope = 0.35;
constexpr double RunSlope = 1.7;
constexpr int Postponements = 6;
constexpr int WalkModeRecheckMs = 60000;
constexpr qint64 SkipLogSpacingMs = 300000;

int offsetBound(int distance, bool walk)
{
    return std::max(1, int(distance * (walk ? WalkSlope : RunSlope)));
}

QString angleOf(int dy, int dx)
{
    return QString::number(std::atan2(std::abs(double(dy)), double(dx)) * 180.0 / M_PI, 'f', 0);
}
} // namespace

void CharacterWidget::initWanderTimers()
{
    if (!m_wanderTimer) {
        m_wanderTimer = new QTimer(this);
        m_wanderTimer->setSingleShot(true);
        connect(m_wanderTimer, &QTimer::timeout, this, &CharacterWidget::onWanderTimer);
    }
    if (!m_wanderRestTimer) {
        m_wanderRestTimer = new QTimer(this);
        m_wanderRestTimer->setSingleShot(true);
        connect(m_wanderRestTimer, &QTimer::timeout, this, &CharacterWidget::onWanderRestDone);
    }
    scheduleNextWander();
}

void CharacterWidget::scheduleNextWander()
{
    if (!m_wanderTimer || m_kind != PetWindowKind::Desktop)
        return;
    const int mode = Core::ConfigManager::instance()->idleWalkMode();
    if (mode == 0) {
        m_wanderRetries = 0;
        m_wanderTimer->start(WalkModeRecheckMs);
        return;
    }
    const bool slow = mode == 1 || !hasWalkArt() || m_cornerMode;
    m_wanderRetries = Postponements;
    m_wanderTimer->start((slow ? Core::Random::uniform(180, 359) : Core::Random::uniform(60, 149)) * 1000);
}

void CharacterWidget::onWanderTimer()
{
    qint64 remaining = 0;
    if (homeRestPending(&remaining)) {
        m_wanderTimer->start(int(remaining));
        return;
    }
    if (Core::ConfigManager::instance()->idleWalkMode() == 0) {
        scheduleNextWander();
        return;
    }
    if (m_wanderStepsLeft > 0)
        return;
    const char* busy = busyReason(false);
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

void CharacterWidget::startWanderTrip(bool userAsked)
{
    if (m_config && !m_config->canMove())
        return;
    if (userAsked)
        wakeForUserAction();
    m_wanderUserAsked = userAsked;
    m_wanderLegs = Core::Random::uniform(1, 3);
    m_wanderStepsLeft = m_wanderLegs;
    const QString corner = !m_cornerMode ? QStringLiteral("no") : userAsked ? QStringLiteral("yes(user)")
                                                                             : QStringLiteral("yes");
    logInfo(Widget, QStringLiteral("wander: trip start legs=%1 mode=%2 walkart=%3 corner=%4")
                        .arg(m_wanderLegs).arg(Core::ConfigManager::instance()->idleWalkMode())
                        .arg(hasWalkArt() ? QStringLiteral("yes") : QStringLiteral("no"), corner));
    nextWanderLeg();
}

void CharacterWidget::nextWanderLeg()
{
    const bool walk = hasWalkArt() && Core::Random::uniform(0, 99) < WalkChance;
    if (m_cornerMode && !m_wanderUserAsked) {
        nextCornerLeg(walk);
        return;
    }
    const QRect area = workArea();
    if (area.isEmpty()) {
        endWanderTrip();
        return;
    }
    const int roomLeft = x() - area.x();
    const int roomRight = area.right() - width() - x();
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
    const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
    const int up = std::max(0, y() - area.y());
    const int down = std::max(0, area.bottom() - height() / 2 - (y() + height() / 2));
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

void CharacterWidget::nextCornerLeg(bool walk)
{
    const QRect zone = cornerZone();
    const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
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

void CharacterWidget::onWanderLegDone()
{
    if (m_wanderStepsLeft <= 0)
        return;
    --m_wanderStepsLeft;
    if (m_wanderStepsLeft > 0) {
        m_wanderRestTimer->start(2000 + Core::Random::uniform(0, 3999));
        return;
    }
    scheduleNextWander();
    if (hasActionArt(PetAction::IdleLookaround)) {
        logInfo(Widget, QStringLiteral("wander: trip end, look around"));
        playAction(PetAction::IdleLookaround, 0);
    } else {
        logInfo(Widget, QStringLiteral("wander: trip end (idle_lookaround not in config)"));
    }
}

void CharacterWidget::onWanderRestDone()
{
    if (m_wanderStepsLeft <= 0)
        return;
    if (m_anim && m_anim->currentAction() == PetAction::IdleLie)
        playAction(PetAction::IdleBreath, 0);
    if (const char* busy = busyReason(false)) {
        logInfo(Widget, QStringLiteral("wander: trip end after rest (%1)").arg(QLatin1String(busy)));
        endWanderTrip();
        return;
    }
    nextWanderLeg();
}

void CharacterWidget::endWanderTrip()
{
    const bool wasRunning = m_wanderStepsLeft > 0;
    m_wanderStepsLeft = 0;
    m_wanderLegs = 0;
    if (m_wanderRestTimer)
        m_wanderRestTimer->stop();
    if (m_anim && m_anim->currentAction() == PetAction::IdleLie)
        playAction(PetAction::IdleBreath, 0);
    if (wasRunning)
        scheduleNextWander();
    saveTripEnd();
}

} // namespace Desktop
