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
    // Whether today is a festival of the built-in calendar; its name goes to `name` when given, which
    // is cleared otherwise. The calendar holds no festival yet.
    static bool todayFestival(QString* name = nullptr);

signals:
    void reminderReady(const QString& title, const QString& message);

private:
    friend class Core::Singleton<ReminderManager>;
    ReminderManager() = default;
};

} // namespace Core
