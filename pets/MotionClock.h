#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

namespace Desktop {

// The one timer of every pet window that moves: each tick steps all of them in turn, so a
// household of walkers wakes the program once per step, and each window is moved at most once
// per step.
class MotionClock : public QObject
{
    Q_OBJECT
public:
    // The cadence of a moving window: a visible step that X and the program can afford.
    static constexpr int StepMs = 50;

    static MotionClock& instance();

    // `step` runs on every tick until remove(owner) or until the owner is destroyed; adding an
    // owner again keeps its place.
    void add(QObject* owner, std::function<void()> step);
    void remove(QObject* owner);
    bool contains(const QObject* owner) const;
    bool isTicking() const { return m_timer.isActive(); }

private:
    friend class Core::Singleton<MotionClock>;
    MotionClock();
    void tick();

    struct Stepper
    {
        QPointer<QObject> owner;
        std::function<void()> step;
    };
    QVector<Stepper> m_steppers;
    QTimer m_timer;
};

} // namespace Desktop
