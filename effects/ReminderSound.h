#pragma once

#include <QObject>

namespace Desktop {

// The reminder chime.
class ReminderSound : public QObject
{
    Q_OBJECT
public:
    static ReminderSound* instance();
    // Plays the chime and returns at once.
    void playReminder();

private:
    ReminderSound() = default;
};

} // namespace Desktop
