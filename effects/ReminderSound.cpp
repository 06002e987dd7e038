#include "effects/ReminderSound.h"

#include "app/Logger.h"

#include <QApplication>

namespace Desktop {

ReminderSound* ReminderSound::instance()
{
    static ReminderSound* sound = new ReminderSound;
    return sound;
}

void ReminderSound::playReminder()
{
    QApplication::beep();
    logInfo(QStringLiteral("ReminderSound"), QStringLiteral("play reminder"));
}

} // namespace Desktop
