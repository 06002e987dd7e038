// The steps the store runs once per construction, after it has opened the file and marked the install:
// loading its side files, carrying earlier releases' settings over, repairs and developer switches.
#include "app/ConfigManager.h"

namespace Core {

void ConfigManager::runConstructionSteps()
{
    loadSideFiles();
    applyAutoStart(autoStart());
    if (m_settings->value(QStringLiteral("Security/DataSignature")).toString().isEmpty())
        resign();
}

} // namespace Core
