#include "stats/UsageStats.h"

#include "core/Clock.h"
#include "core/Logger.h"

namespace {
struct Counters
{
    qint64 lastInputMs = -1;
    qint64 activeSeconds = 0;
    UsageToday today;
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

void UsageStats::recordKey(int, bool copy, bool paste, bool cut)
{
    UsageToday& t = counters().today;
    ++t.totalKeys;
    t.copy += copy ? 1 : 0;
    t.paste += paste ? 1 : 0;
    t.cut += cut ? 1 : 0;
    counters().lastInputMs = Core::Clock::elapsedMs();
}

void UsageStats::recordClick()
{
    ++counters().today.click;
    counters().lastInputMs = Core::Clock::elapsedMs();
}

const UsageToday& UsageStats::today()
{
    return counters().today;
}
