#include "content/WeatherManager.h"

namespace Core {

WeatherManager* WeatherManager::instance()
{
    static WeatherManager* manager = new WeatherManager;
    return manager;
}

} // namespace Core
