#pragma once

#include "animation/PetNames.h"

#include <QObject>

class QTimer;

namespace Desktop {

class PetConfig;

// Decides which action the pet plays: refuses actions the character lacks, lets an action of equal
// or higher rank interrupt the running one, drops lower ones, and times the blend between them.
// Its timer runs only while a blend is in progress, so an idle pet costs nothing here.
class AnimationController : public QObject
{
    Q_OBJECT
public:
    AnimationController(const PetConfig* config, QObject* parent);

    void play(PetAction action);
    void stop();
    void tick();

    PetAction currentAction() const { return m_current; }
    bool isBlending() const { return m_blending; }
    float blendProgress() const { return m_blendProgress; }
    bool isTicking() const;

    // command_ 4, interact_ 3, emotion_ 2, scene_ 1, everything else 0.
    static int priorityOf(PetAction action);

signals:
    void actionStarted(Desktop::PetAction action);
    void actionFinished(Desktop::PetAction action);
    void actionInterrupted(Desktop::PetAction interrupted, Desktop::PetAction by);

private:
    void startAction(PetAction action, int priority);

    const PetConfig* m_config;
    PetAction m_current = PetAction::None;
    PetAction m_previous = PetAction::None;
    int m_priority = -1;
    bool m_blending = false;
    float m_blendProgress = 0.0f;
    qint64 m_elapsedMs = 0;
    PetAction m_lastDropped = PetAction::None;
    PetAction m_lastBlocking = PetAction::None;
    QTimer* m_timer;
    qint64 m_lastTickMs = 0;
};

} // namespace Desktop
