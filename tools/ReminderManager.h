#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

namespace Core {

// Schedules the reminders the pets announce.
class ReminderManager : public QObject
{
    Q_OBJECT
public:
    static ReminderManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

signals:
    void reminderReady(const QString& title, const QString& message);

private:
    friend class Core::Singleton<ReminderManager>;
    ReminderManager() = default;
};

} // namespace Core
