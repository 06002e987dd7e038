#include "content/ContentManager.h"

#include "core/Logger.h"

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
