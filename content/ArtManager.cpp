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
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("ShopArt"), QStringLiteral("start"));
}

} // namespace Core
