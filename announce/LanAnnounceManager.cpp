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
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("LanAnnounce"), QStringLiteral("start"));
}

} // namespace Core
