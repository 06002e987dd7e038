#include "effects/ReminderSound.h"

#include "app/Logger.h"

namespace Desktop {

void ReminderSound::armChime()
{
    static bool armed = false;
    if (armed)
        return;
    armed = true;
    // No chime is built in yet; the reminders stay silent until the sound bank brings one.
    logInfo(QStringLiteral("ReminderSound"), QStringLiteral("chime: none built in"));
}

} // namespace Desktop
