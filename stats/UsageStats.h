#pragma once

// The user's activity counters (keys, clicks, active time), fed by the hub and the input hooks.
class UsageStats
{
public:
    static void startSession();
    // Adds 30 s of active time when the user gave input within the last minute.
    static void tickActive();
    static void recordKey(int virtualKey, bool ctrl, bool copy, bool paste, bool cut);
    static void recordClick();
};
