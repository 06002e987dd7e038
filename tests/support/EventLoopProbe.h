#pragma once

#include "core/FileIo.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace Test {

// Ticks every 5 ms while running and keeps the longest time the event loop let pass between two
// ticks: how long the program would have stood still for its user. `onTick` runs at every tick.
// Time the thread spent ready but waiting for a CPU is left out: on a loaded machine that is the
// other processes' doing, not a stall of ours (blocking IO and our own work still count).
class EventLoopProbe
{
public:
    explicit EventLoopProbe(std::function<void()> onTick = {}) : m_onTick(std::move(onTick))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 queued = queuedMs();
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart() - (queued - m_queuedAtTick));
            m_queuedAtTick = queued;
            if (m_onTick)
                m_onTick();
        });
    }
    void start()
    {
        m_sinceTick.start();
        m_queuedAtTick = queuedMs();
        m_timer.start(5);
    }
    void stop() { m_timer.stop(); }
    qint64 longestGapMs() const { return m_longestGapMs; }

private:
    // The calling thread's total wait on the run queue (the second field of its schedstat), or 0
    // where the kernel does not say.
    static qint64 queuedMs()
    {
        const QList<QByteArray> fields =
            Core::FileIo::readFile(QStringLiteral("/proc/thread-self/schedstat"), 256).data.split(' ');
        return fields.size() > 1 ? fields.at(1).toLongLong() / 1000000 : 0;
    }

    std::function<void()> m_onTick;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
    qint64 m_queuedAtTick = 0;
};

} // namespace Test
