#include "content/GalleryManager.h"

#include "app/Logger.h"

namespace Core {

GalleryManager* GalleryManager::instance()
{
    static GalleryManager* service = new GalleryManager;
    return service;
}

void GalleryManager::start()
{
    if (m_started)
        return;
    m_started = true;
    logInfo(QStringLiteral("Gallery"), QStringLiteral("start"));
}

} // namespace Core
