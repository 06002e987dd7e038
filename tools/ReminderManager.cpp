#include "tools/ReminderManager.h"

#include "core/Logger.h"

namespace Core {

ReminderManager* ReminderManager::instance()
{
    static ReminderManager* service = new ReminderManager;
    return service;
}

void ReminderManager::start()
{
    logInfo(QStringLiteral("Reminder"), QStringLiteral("start"));
}

} // namespace Core
