#pragma once

namespace Desktop {

// The sound cues of the firework shows.
class FireworkSound
{
public:
    // Loads every cue once from the sound folder; without one the fireworks stay silent.
    static void ensureBank();
};

} // namespace Desktop
