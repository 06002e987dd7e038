#include "server/Routes.h"

namespace StandIn {

void installRoutes(HttpServer& server)
{
    installChatCompletionRoutes(server);
    installAnnounceRoutes(server);
    installVersionRoutes(server);
    installAssetRoutes(server);
    installWallpaperRoutes(server);
    installShopArtRoutes(server);
    installContentRoutes(server);
    installGalleryRoutes(server);
    installWeatherRoutes(server);
    installInviteRoutes(server);
}

} // namespace StandIn
