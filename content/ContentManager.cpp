#include "content/ContentManager.h"

#include "core/Logger.h"

namespace Core {

ContentManager* ContentManager::instance()
{
    return Core::Singleton<ContentManager>::lasting();
}

void ContentManager::start()
{
    logInfo(LogCategory::ContentPacks, QStringLiteral("start"));
}

} // namespace Core
