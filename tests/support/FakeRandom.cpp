#include "tests/support/FakeRandom.h"

#include <algorithm>

namespace Test {

FakeRandom::FakeRandom()
{
    Core::Random::setInstance(this);
}

FakeRandom::~FakeRandom()
{
    Core::Random::setInstance(nullptr);
}

int FakeRandom::draw(int lowest, int highest)
{
    ++m_draws;
    const int fallback = m_highest ? highest : lowest;
    const int value = m_values.isEmpty() ? fallback : m_values.takeFirst();
    return std::max(lowest, std::min(highest, value));
}

} // namespace Test
