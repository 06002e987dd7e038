#pragma once

#include "core/ConfigManager.h"

namespace Core {

// The store's settings object, for the tests of the store's own saving, restoring and carrying
// over, which plant and read keys the table does not hold. Only tests/core/ includes this header
// (scripts/check-layering.sh holds it there).
struct SettingsProbe
{
    static QSettings& of(ConfigManager& config) { return *config.settings(); }
};

} // namespace Core
