#include "content/WeatherManager.h"

#include "core/Logger.h"

namespace Core {

WeatherManager* WeatherManager::instance()
{
    return Core::Singleton<WeatherManager>::lasting();
}

void WeatherManager::start()
{
    logInfo(LogCategory::Weather, QStringLiteral("start"));
}

} // namespace Core
