#pragma once

// Crash and hang reports; the hub's heartbeat tells the hang watchdog the GUI thread is alive.
class CrashReporter
{
public:
    static void beat();
};
