#include "content/ArtManager.h"

#include "core/Logger.h"

namespace Core {

ArtManager* ArtManager::instance()
{
    static ArtManager* service = new ArtManager;
    return service;
}

void ArtManager::start()
{
    logInfo(QStringLiteral("ShopArt"), QStringLiteral("start"));
}

} // namespace Core
