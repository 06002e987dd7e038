#include "announce/LanAnnounceManager.h"

namespace Core {

LanAnnounceManager* LanAnnounceManager::instance()
{
    static LanAnnounceManager* manager = new LanAnnounceManager;
    return manager;
}

} // namespace Core
