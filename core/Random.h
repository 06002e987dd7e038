#pragma once

namespace Core {

// The one source of the pets' random draws, so a test can fix them (tests/support/FakeRandom.h).
class Random
{
public:
    virtual ~Random() = default;

    // A uniform whole number from lowest to highest, both included.
    virtual int draw(int lowest, int highest);

    static Random& instance();
    // Installs a replacement source (not owned); nullptr restores the system generator.
    static void setInstance(Random* source);

    static int uniform(int lowest, int highest) { return instance().draw(lowest, highest); }
};

} // namespace Core
