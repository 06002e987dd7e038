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
    logInfo(QStringLiteral("Assets"), QStringLiteral("start"));
}

} // namespace Core
