// The version the application core compares with the server's.
#include "core/ConfigManager.h"
#include "core/Version.h"

namespace Core {

QString ConfigManager::appVersion()
{
    return QString::fromLatin1(ClientVersion);
}

} // namespace Core
