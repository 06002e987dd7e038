#include "core/AppManager.h"

#include "core/ConfigManager.h"

namespace Core {

AppManager* AppManager::instance()
{
    return Core::Singleton<AppManager>::lasting();
}

void AppManager::setOnline(bool online)
{
    if (m_online == online)
        return;
    m_online = online;
    emit networkStatusChanged(online);
}

QString AppManager::clientVersion()
{
    return ConfigManager::appVersion();
}

void AppManager::saveSettings()
{
    ConfigManager::instance()->save();
}

} // namespace Core
