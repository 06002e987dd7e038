#include "content/AssetManager.h"

#include "app/Logger.h"

namespace Core {

AssetManager* AssetManager::instance()
{
    static AssetManager* service = new AssetManager;
    return service;
}

void AssetManager::start()
{
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("Assets"), QStringLiteral("start"));
}

} // namespace Core
