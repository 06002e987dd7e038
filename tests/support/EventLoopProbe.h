#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace Test {

// Ticks every 5 ms while running and keeps the longest time the event loop let pass between two
// ticks: how long the program would have stood still for its user. `onTick` runs at every tick.
class EventLoopProbe
{
public:
    explicit EventLoopProbe(std::function<void()> onTick = {}) : m_onTick(std::move(onTick))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart());
            if (m_onTick)
                m_onTick();
        });
    }
    void start()
    {
        m_sinceTick.start();
        m_timer.start(5);
    }
    void stop() { m_timer.stop(); }
    qint64 longestGapMs() const { return m_longestGapMs; }

private:
    std::function<void()> m_onTick;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
};

} // namespace Test
