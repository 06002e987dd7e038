#include "tools/ReminderManager.h"

#include "core/Logger.h"

namespace Core {

ReminderManager* ReminderManager::instance()
{
    return Core::Singleton<ReminderManager>::lasting();
}

void ReminderManager::start()
{
    logInfo(LogCategory::Reminder, QStringLiteral("start"));
}

bool ReminderManager::todayFestival(QString* name)
{
    if (name)
        name->clear();
    return false;
}

} // namespace Core
