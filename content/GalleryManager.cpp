#include "content/GalleryManager.h"

#include "core/Logger.h"

namespace Core {

GalleryManager* GalleryManager::instance()
{
    return Core::Singleton<GalleryManager>::lasting();
}

void GalleryManager::start()
{
    logInfo(LogCategory::Gallery, QStringLiteral("start"));
}

} // namespace Core
