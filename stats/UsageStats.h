#pragma once

// The counters of the current day that the recorders raise.
struct UsageToday
{
    int totalKeys = 0;
    int copy = 0;
    int paste = 0;
    int cut = 0;
    int click = 0;
};

// The user's activity counters (keys, clicks, active time), fed by the hub and the input hooks.
class UsageStats
{
public:
    static void startSession();
    // Adds 30 s of active time when the user gave input within the last minute.
    static void tickActive();
    // One key press; the flags tell a copy, paste or cut shortcut.
    static void recordKey(int virtualKey, bool copy, bool paste, bool cut);
    static void recordClick();
    static const UsageToday& today();
};
