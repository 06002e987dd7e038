#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Desktop {

// The chime the reminders play.
class ReminderSound : public QObject
{
    Q_OBJECT
public:
    static ReminderSound* instance();
    // Creates the sound effect of the built-in chime once.
    static void armChime();
    // Plays the chime and returns at once.
    void playReminder();

private:
    friend class Core::Singleton<ReminderSound>;
    ReminderSound() = default;
};

} // namespace Desktop
