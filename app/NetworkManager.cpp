#include "app/NetworkManager.h"

#include "app/Logger.h"

namespace Core {

NetworkManager* NetworkManager::instance()
{
    static NetworkManager* manager = new NetworkManager;
    return manager;
}

void NetworkManager::ping()
{
    logInfo(QStringLiteral("Net"), QStringLiteral("ping"));
}

} // namespace Core
