#include "tools/ReminderManager.h"

#include "app/Logger.h"

namespace Core {

ReminderManager* ReminderManager::instance()
{
    static ReminderManager* service = new ReminderManager;
    return service;
}

void ReminderManager::start()
{
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("Reminder"), QStringLiteral("start"));
}

} // namespace Core
