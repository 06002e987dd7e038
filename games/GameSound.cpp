#include "games/GameSound.h"

#include "core/ConfigManager.h"

double gameSoundGain()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    const int volume = Core::Keys::audibleVolume(config->read(Core::Keys::audioVolume));
    return config->read(Core::Keys::audioEnabled) ? volume / 100.0 : 0.0;
}
