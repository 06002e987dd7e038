#include "effects/ReminderSound.h"

#include "core/Logger.h"

#include <QApplication>

namespace Desktop {

ReminderSound* ReminderSound::instance()
{
    static ReminderSound* sound = new ReminderSound;
    return sound;
}

void ReminderSound::armChime()
{
    static bool armed = false;
    if (armed)
        return;
    armed = true;
    // No chime is built in yet; playing falls back to the desktop's beep until the sound bank brings one.
    logInfo(QStringLiteral("ReminderSound"), QStringLiteral("chime: none built in"));
}

void ReminderSound::playReminder()
{
    QApplication::beep();
    logInfo(QStringLiteral("ReminderSound"), QStringLiteral("play reminder"));
}

} // namespace Desktop
