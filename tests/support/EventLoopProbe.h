#pragma once

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

namespace Test {

// Ticks every 5 ms while running and keeps the most CPU time the calling thread spent between two
// ticks: the longest piece of work it ran without turning its event loop, how long the program would
// have stood still for its user. Measured on the thread's own CPU clock, so the time a loaded machine
// gives to other processes and threads does not count as ours. `onTick` runs at every tick.
class EventLoopProbe
{
public:
    explicit EventLoopProbe(std::function<void()> onTick = {}) : m_onTick(std::move(onTick))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = threadCpuUs();
            m_longestStepUs = std::max(m_longestStepUs, now - m_atTickUs);
            m_atTickUs = now;
            if (m_onTick)
                m_onTick();
        });
    }
    void start()
    {
        m_atTickUs = threadCpuUs();
        m_timer.start(5);
    }
    void stop() { m_timer.stop(); }
    qint64 longestStepMs() const { return m_longestStepUs / 1000; }

private:
    static qint64 threadCpuUs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }

    std::function<void()> m_onTick;
    QTimer m_timer;
    qint64 m_longestStepUs = 0;
    qint64 m_atTickUs = 0;
};

} // namespace Test
