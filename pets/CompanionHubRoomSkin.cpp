// The hub's home settings: which room the companions live in, and their nests following it.
#include "pets/CompanionHub.h"

#include "core/ConfigManager.h"

namespace Desktop {

QString roomSkinId()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString skin = config->skinBackground();
    return !skin.isEmpty() && config->hasSkin(skin) ? skin : QString();
}

// No pet window keeps a nest yet, so there is nothing to bring in line.
void CompanionHub::syncAllNests() {}

} // namespace Desktop
