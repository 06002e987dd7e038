#include "app/AppManager.h"

#include "app/ConfigManager.h"

namespace Core {

AppManager* AppManager::instance()
{
    static AppManager* manager = new AppManager;
    return manager;
}

void AppManager::saveSettings()
{
    ConfigManager::instance()->save();
}

} // namespace Core
