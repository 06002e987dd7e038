#include "announce/AnnounceManager.h"

namespace Core {

AnnounceManager* AnnounceManager::instance()
{
    static AnnounceManager* manager = new AnnounceManager;
    return manager;
}

} // namespace Core
