#include "announce/AnnounceManager.h"

#include "core/Logger.h"

namespace Core {

AnnounceManager* AnnounceManager::instance()
{
    return Core::Singleton<AnnounceManager>::lasting();
}

void AnnounceManager::start()
{
    logInfo(LogCategory::Announce, QStringLiteral("start"));
}

} // namespace Core
