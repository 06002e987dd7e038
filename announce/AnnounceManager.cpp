#include "announce/AnnounceManager.h"

#include "core/Logger.h"

namespace Core {

AnnounceManager* AnnounceManager::instance()
{
    static AnnounceManager* service = new AnnounceManager;
    return service;
}

void AnnounceManager::start()
{
    logInfo(QStringLiteral("Announce"), QStringLiteral("start"));
}

} // namespace Core
