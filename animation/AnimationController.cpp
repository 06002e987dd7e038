#include "animation/AnimationController.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/Logger.h"

#include <QTimer>

#include <algorithm>

namespace Desktop {

AnimationController::AnimationController(const PetConfig* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, &AnimationController::tick);
}

bool AnimationController::isTicking() const
{
    return m_timer->isActive();
}

int AnimationController::priorityOf(PetAction action)
{
    const QString name = petActionName(action);
    if (name.startsWith(QLatin1String("command_")))
        return 4;
    if (name.startsWith(QLatin1String("interact_")))
        return 3;
    if (name.startsWith(QLatin1String("emotion_")))
        return 2;
    if (name.startsWith(QLatin1String("scene_")))
        return 1;
    return 0;
}

void AnimationController::play(PetAction action)
{
    if (action == PetAction::None || !m_config || !m_config->hasAction(action))
        return;
    const int priority = priorityOf(action);
    if (action == m_current && !m_blending) {
        startAction(action, priority);
        return;
    }
    if (priority < m_priority) {
        if (action == m_lastDropped && m_current == m_lastBlocking)
            return;
        m_lastDropped = action;
        m_lastBlocking = m_current;
        logInfo(LogCategory::Anim, QStringLiteral("drop %1 (p%2) while %3 (p%4) plays")
                                            .arg(petActionName(action))
                                            .arg(priority)
                                            .arg(petActionName(m_current))
                                            .arg(m_priority));
        return;
    }
    if (m_current != PetAction::None)
        emit actionInterrupted(m_current, action);
    startAction(action, priority);
}

void AnimationController::startAction(PetAction action, int priority)
{
    m_previous = m_current == PetAction::None ? action : m_current;
    m_current = action;
    m_priority = priority;
    m_blending = m_previous != action;
    m_blendProgress = 0.0f;
    m_elapsedMs = 0;
    m_lastTickMs = Core::Clock::elapsedMs();
    if (m_blending && !m_timer->isActive())
        m_timer->start();
    emit actionStarted(action);
}

void AnimationController::stop()
{
    if (m_current != PetAction::None)
        emit actionFinished(m_current);
    m_current = m_previous = PetAction::None;
    m_priority = -1;
    m_blending = false;
    m_blendProgress = 0.0f;
    m_lastDropped = m_lastBlocking = PetAction::None;
    m_timer->stop();
}

void AnimationController::tick()
{
    if (m_current == PetAction::None)
        return;
    const qint64 now = Core::Clock::elapsedMs();
    m_elapsedMs += now - m_lastTickMs;
    m_lastTickMs = now;
    if (!m_blending) {
        m_timer->stop();
        return;
    }
    const int duration = m_config->transitionMs(m_previous, m_current);
    m_blendProgress = duration < 1 ? 1.0f : std::min(float(m_elapsedMs) / float(duration), 1.0f);
    if (m_blendProgress >= 1.0f) {
        m_blendProgress = 1.0f;
        m_blending = false;
        m_timer->stop();
    }
}

} // namespace Desktop
