// Shop art: the catalogue of the data folder's "shopart/files" and the files themselves.
#include "server/CatalogFiles.h"
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

namespace StandIn {

void installShopArtRoutes(HttpServer& server)
{
    server.get("/api/shopart/catalog", [&server](const httplib::Request&, httplib::Response& res) {
        sendFileCatalog(server, res, QStringLiteral("shopart/catalog.json"), QStringLiteral("art"),
                        QStringLiteral("shopart/files"), true);
    });
    server.get("/api/shopart/file/(.+)", [&server](const httplib::Request& req, httplib::Response& res) {
        server.sendFileUnder(res, QStringLiteral("shopart/files"), QString::fromStdString(req.matches[1].str()));
    });
}

} // namespace StandIn
