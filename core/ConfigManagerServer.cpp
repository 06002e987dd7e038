// The version the application core compares with the server's.
#include "app/Application.h"
#include "core/ConfigManager.h"

namespace Core {

QString ConfigManager::appVersion()
{
    return QString::fromLatin1(App::ClientVersion);
}

} // namespace Core
