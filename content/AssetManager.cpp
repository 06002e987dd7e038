#include "content/AssetManager.h"

#include "core/Logger.h"

namespace Core {

AssetManager* AssetManager::instance()
{
    return Core::Singleton<AssetManager>::lasting();
}

void AssetManager::start()
{
    logInfo(LogCategory::Assets, QStringLiteral("start"));
}

} // namespace Core
