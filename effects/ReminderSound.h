#pragma once

namespace Desktop {

// The chime the reminders play.
class ReminderSound
{
public:
    // Creates the sound effect of the built-in chime once.
    static void armChime();
};

} // namespace Desktop
