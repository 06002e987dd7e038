#include "tools/ReminderManager.h"

namespace Core {

ReminderManager* ReminderManager::instance()
{
    static ReminderManager* manager = new ReminderManager;
    return manager;
}

} // namespace Core
