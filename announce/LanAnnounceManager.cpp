#include "announce/LanAnnounceManager.h"

#include "app/Logger.h"

namespace Core {

LanAnnounceManager* LanAnnounceManager::instance()
{
    static LanAnnounceManager* service = new LanAnnounceManager;
    return service;
}

void LanAnnounceManager::start()
{
    logInfo(QStringLiteral("LanAnnounce"), QStringLiteral("start"));
}

} // namespace Core
