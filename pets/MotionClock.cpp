#include "pets/MotionClock.h"

#include <algorithm>

namespace Desktop {

MotionClock& MotionClock::instance()
{
    return *Core::Singleton<MotionClock>::lasting();
}

MotionClock::MotionClock()
{
    m_timer.setInterval(StepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MotionClock::tick);
}

void MotionClock::add(QObject* owner, std::function<void()> step)
{
    if (!owner || contains(owner))
        return;
    m_steppers.append({owner, std::move(step)});
    if (!m_timer.isActive())
        m_timer.start();
}

void MotionClock::remove(QObject* owner)
{
    m_steppers.erase(std::remove_if(m_steppers.begin(), m_steppers.end(),
                                    [owner](const Stepper& s) { return !s.owner || s.owner == owner; }),
                     m_steppers.end());
    if (m_steppers.isEmpty())
        m_timer.stop();
}

bool MotionClock::contains(const QObject* owner) const
{
    return std::any_of(m_steppers.cbegin(), m_steppers.cend(),
                       [owner](const Stepper& s) { return s.owner && s.owner == owner; });
}

void MotionClock::tick()
{
    // A step may end its own movement or another's: each runs only while still registered.
    const QVector<Stepper> due = m_steppers;
    for (const Stepper& stepper : due) {
        if (stepper.owner && contains(stepper.owner))
            stepper.step();
    }
    remove(nullptr);
}

} // namespace Desktop
