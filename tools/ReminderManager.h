#pragma once

#include <QObject>

namespace Core {

// Schedules the reminders the pets announce.
class ReminderManager : public QObject
{
    Q_OBJECT
public:
    static ReminderManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    ReminderManager() = default;
};

} // namespace Core
