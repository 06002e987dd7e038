#pragma once

#include <QObject>
#include <QString>

namespace Core {

// The reminder scheduler.
class ReminderManager : public QObject
{
    Q_OBJECT
public:
    static ReminderManager* instance();

signals:
    void reminderReady(const QString& title, const QString& message);

private:
    ReminderManager() = default;
};

} // namespace Core
