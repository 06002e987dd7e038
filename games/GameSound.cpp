#include "games/GameSound.h"

#include "core/ConfigManager.h"

#include <algorithm>

double gameSoundGain()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    return config->audioEnabled() ? std::clamp(config->audioVolume(), 0, 100) / 100.0 : 0.0;
}
