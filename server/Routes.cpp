#include "server/Routes.h"

namespace StandIn {

void installRoutes(HttpServer& server)
{
    installChatCompletionRoutes(server);
    installAnnounceRoutes(server);
    installVersionRoutes(server);
    installAssetRoutes(server);
    installWallpaperRoutes(server);
    installWeatherRoutes(server);
    installInviteRoutes(server);
}

} // namespace StandIn
