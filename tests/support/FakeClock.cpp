#include "tests/support/FakeClock.h"

namespace Test {

FakeClock::FakeClock(const QDateTime& start)
    : m_wall(start)
{
    Core::Clock::setInstance(this);
}

FakeClock::~FakeClock()
{
    Core::Clock::setInstance(nullptr);
}

void FakeClock::advanceMs(qint64 ms)
{
    m_wall = m_wall.addMSecs(ms);
    m_mono += ms;
}

} // namespace Test
