#include "core/Clock.h"

#include "core/Singleton.h"

#include <QElapsedTimer>

namespace Core {

namespace {
Clock* g_override = nullptr;

const QElapsedTimer& processTimer()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

QDateTime Clock::wallNow() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::wallMsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 Clock::monotonicMs() const
{
    return processTimer().elapsed();
}

Clock& Clock::instance()
{
    return g_override ? *g_override : *Singleton<Clock>::lasting();
}

void Clock::setInstance(Clock* clock)
{
    g_override = clock;
}

} // namespace Core
