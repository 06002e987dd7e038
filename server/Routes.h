#pragma once

namespace StandIn {

class HttpServer;

// Every route file of the stand-in has one installer here; installRoutes() calls them all, so the
// executable and the test fixture serve the same API. A new route file adds its installer below
// and one line to Routes.cpp.
void installRoutes(HttpServer& server);

void installChatCompletionRoutes(HttpServer& server);
void installAnnounceRoutes(HttpServer& server);
// How long the announcement watch holds a request without news (25 s unless set; tests set less).
void setAnnounceWatchHoldMs(int ms);
void installVersionRoutes(HttpServer& server);
void installAssetRoutes(HttpServer& server);
void installWallpaperRoutes(HttpServer& server);
void installShopArtRoutes(HttpServer& server);
void installContentRoutes(HttpServer& server);
void installGalleryRoutes(HttpServer& server);
void installWeatherRoutes(HttpServer& server);
void installInviteRoutes(HttpServer& server);

} // namespace StandIn
