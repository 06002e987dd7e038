#pragma once

#include <QDate>
#include <QDateTime>

namespace Core {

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

    static Clock& instance();
    // Installs a replacement clock (not owned); nullptr restores the system clock.
    static void setInstance(Clock* clock);

    static QDateTime now() { return instance().wallNow(); }
    static QDate today() { return instance().wallNow().date(); }
    static qint64 elapsedMs() { return instance().monotonicMs(); }
};

} // namespace Core
