#include "announce/LanAnnounceManager.h"

#include "core/Logger.h"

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
