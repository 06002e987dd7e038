#include "content/AssetManager.h"

#include "core/Logger.h"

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
