#pragma once

#include "core/Random.h"

#include <QList>

namespace Test {

// Random draws a test fixes: installed for its lifetime, it hands out the queued values in order
// (each kept within the range asked for), then the lowest value of every range.
class FakeRandom : public Core::Random
{
public:
    FakeRandom();
    ~FakeRandom() override;

    int draw(int lowest, int highest) override;

    void queue(const QList<int>& values) { m_values += values; }
    // Every draw from now on gives the highest value of its range.
    void setHighest(bool highest) { m_highest = highest; }
    int drawsMade() const { return m_draws; }

private:
    QList<int> m_values;
    bool m_highest = false;
    int m_draws = 0;
};

} // namespace Test
