#include "announce/LanAnnounceManager.h"

#include "core/Logger.h"

namespace Core {

LanAnnounceManager* LanAnnounceManager::instance()
{
    return Core::Singleton<LanAnnounceManager>::lasting();
}

void LanAnnounceManager::start()
{
    logInfo(LogCategory::LanAnnounce, QStringLiteral("start"));
}

} // namespace Core
