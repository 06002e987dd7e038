#include "content/ArtManager.h"

#include "app/Logger.h"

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
