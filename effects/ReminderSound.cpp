#include "effects/ReminderSound.h"

#include "core/Logger.h"

#include <QApplication>

namespace Desktop {

ReminderSound* ReminderSound::instance()
{
    return Core::Singleton<ReminderSound>::lasting();
}

void ReminderSound::armChime()
{
    static bool armed = false;
    if (armed)
        return;
    armed = true;
    // No chime is built in yet; playing falls back to the desktop's beep until the sound bank brings one.
    logInfo(LogCategory::ReminderSound, QStringLiteral("chime: none built in"));
}

void ReminderSound::playReminder()
{
    QApplication::beep();
    logInfo(LogCategory::ReminderSound, QStringLiteral("play reminder"));
}

} // namespace Desktop
