#include "content/GalleryManager.h"

#include "core/Logger.h"

namespace Core {

GalleryManager* GalleryManager::instance()
{
    static GalleryManager* service = new GalleryManager;
    return service;
}

void GalleryManager::start()
{
    logInfo(QStringLiteral("Gallery"), QStringLiteral("start"));
}

} // namespace Core
