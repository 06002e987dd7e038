#pragma once

#include "core/Clock.h"

namespace Test {

// A clock the test drives: installed for its lifetime, starting at a chosen local time.
class FakeClock : public Core::Clock
{
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    ~FakeClock() override;

    QDateTime wallNow() const override { return m_wall; }
    qint64 wallMsSinceEpoch() const override { return m_wall.toMSecsSinceEpoch(); }
    qint64 monotonicMs() const override { return m_mono; }
    // One boot whose clock runs with the monotonic one.
    Core::BootReading bootNow() const override { return {QStringLiteral("fake-boot"), m_mono}; }

    // Moves both clocks forward.
    void advanceMs(qint64 ms);
    // Sets the wall clock only (as a user changing the system time would); monotonic and boot time stay.
    void setWall(const QDateTime& wall) { m_wall = wall; }

private:
    QDateTime m_wall;
    qint64 m_mono = 1'000'000;
};

} // namespace Test
