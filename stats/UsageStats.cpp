#include "stats/UsageStats.h"

#include "core/Clock.h"
#include "core/Logger.h"

namespace {
struct Counters
{
    qint64 lastInputMs = -1;
    qint64 activeSeconds = 0;
    qint64 keys = 0;
    qint64 clicks = 0;
};

Counters& counters()
{
    static Counters c;
    return c;
}
} // namespace

void UsageStats::startSession()
{
    logInfo(LogCategory::Stats, QStringLiteral("session started"));
}

void UsageStats::tickActive()
{
    Counters& c = counters();
    if (c.lastInputMs >= 0 && Core::Clock::elapsedMs() - c.lastInputMs <= 60000)
        c.activeSeconds += 30;
}

void UsageStats::recordKey(int, bool, bool, bool, bool)
{
    ++counters().keys;
    counters().lastInputMs = Core::Clock::elapsedMs();
}

void UsageStats::recordClick()
{
    ++counters().clicks;
    counters().lastInputMs = Core::Clock::elapsedMs();
}
