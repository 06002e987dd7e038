#include "content/WeatherManager.h"

#include "core/Logger.h"

namespace Core {

WeatherManager* WeatherManager::instance()
{
    static WeatherManager* service = new WeatherManager;
    return service;
}

void WeatherManager::start()
{
    logInfo(QStringLiteral("Weather"), QStringLiteral("start"));
}

} // namespace Core
