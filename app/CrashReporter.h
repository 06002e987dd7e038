#pragma once

#include <QString>
#include <QtGlobal>

// Reports left beside the log when the process crashes ("mb_crash_<stamp>") or its GUI thread stops
// answering ("mb_hang_<stamp>"): a ".txt" report and a ".dmp" file that holds what Linux offers in
// place of a minidump (backtrace addresses and the process's memory map).
namespace CrashReporter {

// Installs the crash handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) on an alternate stack.
void install();
// Records the calling thread as the GUI thread and starts the watchdog unless Debug/HangSeconds < 1.
void startHangWatchdog();
// Refreshes the GUI thread's heartbeat: one atomic store.
void beat();

// Debug/HangSeconds as the watchdog takes it: a stored number outside the int range is clamped to
// it rather than wrapped (a huge limit must not turn into a small or negative one).
int hangSeconds();

// Takes the system zone's offsets from now to some years ahead, so that report times, which are
// made where no time-zone lookup is safe, follow daylight-saving changes. Called by install and
// the watchdog's start.
void followTimeZone();
// The local time stamp of a report made at `msSinceEpoch` (UTC), as in its file name.
QString timeStampAt(qint64 msSinceEpoch);

// How often the watchdog looks; tests shorten the intervals.
struct WatchdogTiming
{
    int pollMs = 2000;
    int suspectPollMs = 500;
    int suspectPolls = 20;
};
void setWatchdogTiming(const WatchdogTiming& timing);

} // namespace CrashReporter
