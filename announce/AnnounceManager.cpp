#include "announce/AnnounceManager.h"

#include "app/Logger.h"

namespace Core {

AnnounceManager* AnnounceManager::instance()
{
    static AnnounceManager* service = new AnnounceManager;
    return service;
}

void AnnounceManager::start()
{
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("Announce"), QStringLiteral("start"));
}

} // namespace Core
