#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Core {

// Where the boot clock stood: the boot's id and the milliseconds since it began, time asleep
// included. Setting the wall clock does not move it, so two readings of one boot tell how much time
// really passed between them, across runs of the program too.
struct BootReading
{
    QString boot;   // empty: unknown
    qint64 ms = 0;

    bool sameBootAs(const BootReading& other) const { return !boot.isEmpty() && boot == other.boot; }
    // "<boot id> <ms>", as stored beside a wall-clock mark.
    QString toText() const;
    static BootReading fromText(const QString& text);
};

// The one source of time. Calendar dates come from wall time; elapsed intervals are measured on
// the monotonic clock so a wall-clock jump cannot freeze an animation or silence a pet.
// Tests install their own clock (tests/support/FakeClock.h) to run a day in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime wallNow() const;
    // The same instant as wallNow(), as milliseconds since the epoch: no time-zone work, for callers
    // that ask often (the logger). A clock overriding one of the two overrides both.
    virtual qint64 wallMsSinceEpoch() const;
    virtual qint64 monotonicMs() const;
    virtual BootReading bootNow() const;

    static Clock& instance();
    // Installs a replacement clock (not owned); nullptr restores the system clock.
    static void setInstance(Clock* clock);

    static QDateTime now() { return instance().wallNow(); }
    static QDate today() { return instance().wallNow().date(); }
    static qint64 elapsedMs() { return instance().monotonicMs(); }
};

} // namespace Core
