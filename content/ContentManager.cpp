#include "content/ContentManager.h"

#include "app/Logger.h"

namespace Core {

ContentManager* ContentManager::instance()
{
    static ContentManager* service = new ContentManager;
    return service;
}

void ContentManager::start()
{
    logInfo(QStringLiteral("ContentPacks"), QStringLiteral("start"));
}

} // namespace Core
