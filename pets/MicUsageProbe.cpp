#include "pets/MicUsageProbe.h"

#include "core/Clock.h"
#include "platform/Microphone.h"

#include <QCoreApplication>
#include <QMutex>

#include <algorithm>
#include <optional>

namespace MicUsageProbe {

namespace {

constexpr qint64 CacheMs = 1000;

struct Cache
{
    QMutex mutex;
    std::optional<qint64> askedAt;
    QString answer;
};

Cache& cache()
{
    static Cache c;
    return c;
}

QString probe()
{
    const qint64 self = QCoreApplication::applicationPid();
    for (const auto& session : Platform::Microphone::captureSessions()) {
        if (session.active && session.processId != 0 && session.processId != self)
            return sessionDisplayName(session.identifier, session.processId);
    }
    return {};
}

} // namespace

QString otherMicUser()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    const qint64 now = Core::Clock::elapsedMs();
    if (!c.askedAt || now - *c.askedAt >= CacheMs || now < *c.askedAt) {
        c.answer = probe();
        c.askedAt = now;
    }
    return c.answer;
}

bool isMicInUse()
{
    return !otherMicUser().isEmpty();
}

QString sessionDisplayName(const QString& identifier, qint64 processId)
{
    if (!identifier.isEmpty()) {
        const int cut = identifier.indexOf(QLatin1String("%b"));
        const QString path = cut >= 0 ? identifier.left(cut) : identifier;
        const int separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        if (separator >= 0 && separator + 1 < path.size())
            return path.mid(separator + 1);
    }
    return QStringLiteral("pid=%1").arg(processId);
}

} // namespace MicUsageProbe
