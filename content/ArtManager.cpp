#include "content/ArtManager.h"

#include "core/Logger.h"

namespace Core {

ArtManager* ArtManager::instance()
{
    return Core::Singleton<ArtManager>::lasting();
}

void ArtManager::start()
{
    logInfo(LogCategory::ShopArt, QStringLiteral("start"));
}

} // namespace Core
