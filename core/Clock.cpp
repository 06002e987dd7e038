#include "core/Clock.h"

#include "core/Singleton.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <time.h>

namespace Core {

namespace {
Clock* g_override = nullptr;

QString readBootId()
{
    // Not through FileIo, whose logging asks this clock: a kernel line of at most 64 bytes.
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(64)).trimmed();
}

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

BootReading Clock::bootNow() const
{
    static const QString boot = readBootId();
    timespec ts{};
    if (boot.isEmpty() || clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        return {};
    return {boot, qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000};
}

QString BootReading::toText() const
{
    return boot.isEmpty() ? QString() : boot + QLatin1Char(' ') + QString::number(ms);
}

BootReading BootReading::fromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    bool ok = false;
    const qint64 ms = parts.size() == 2 ? parts.at(1).toLongLong(&ok) : 0;
    if (!ok || parts.at(0).isEmpty() || ms < 0)
        return {};
    return {parts.at(0), ms};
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
