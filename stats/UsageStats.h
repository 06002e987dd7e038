#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One past day's counters.
struct UsageDay
{
    QString date;   // "yyyy-MM-dd", local
    int totalKeys = 0;
    int copy = 0;
    int paste = 0;
    int cut = 0;
    int click = 0;
    int activeSeconds = 0;   // in steps of 30
    int charCount = 0;       // letters, main-keyboard digits and space
    int nightKeys = 0;       // pressed from 23:00 to 05:59
};

// The current day: the counters of UsageDay and the presses per key.
struct UsageToday
{
    int totalKeys = 0;
    int copy = 0;
    int paste = 0;
    int cut = 0;
    int click = 0;
    int activeSeconds = 0;
    int charCount = 0;
    int nightKeys = 0;
    QMap<int, int> keys;   // Windows virtual-key code -> presses today
    QString date;          // empty until the first day check
};

// What the user does at the computer, per calendar day, kept in "stats.json" with 180 days of
// history, and the daily streak in the settings. Process-wide state on the GUI thread: the input
// hooks record into memory only; the file is written by a 1 s autosave timer, by the active tick and
// at quit, atomically.
class UsageStats
{
public:
    // Loads the file, starts the autosave and the quit save, and counts the day into the streak.
    static void startSession();
    // Whether startSession has run: memory then holds more than the file.
    static bool sessionStarted();
    // Adds 30 s of active time when the user gave input within the last minute, then saves.
    static void tickActive();
    // One key press; the flags tell a copy, paste or cut shortcut.
    static void recordKey(int virtualKey, bool copy, bool paste, bool cut);
    static void recordClick();
    // Archives a finished day, or takes back a day the clock returned to.
    static void ensureToday();
    // Reads the file into memory; a damaged file is set aside.
    static void load();
    // Writes the file unless the last write is less than a second ago (`force` writes anyway);
    // true when the file was written.
    static bool save(bool force);
    static QString statsFilePath();
    static const UsageToday& today();
    // Newest first, at most kHistoryDays entries.
    static const QList<UsageDay>& history();

    static constexpr int kHistoryDays = 180;
    static constexpr int kKeysKept = 20;
    // The most of stats.json that is read, and so written.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
};
