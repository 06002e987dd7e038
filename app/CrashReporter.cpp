#include "app/CrashReporter.h"

#include "app/Clock.h"

#include <atomic>

namespace {
std::atomic<qint64> g_heartbeat{0};
}

void CrashReporter::beat()
{
    g_heartbeat.store(Core::Clock::elapsedMs(), std::memory_order_relaxed);
}
