// Content packs: the catalogue of the data folder's "content/files" and the packs themselves.
#include "server/CatalogFiles.h"
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

namespace StandIn {

void installContentRoutes(HttpServer& server)
{
    server.get("/api/content/catalog", [&server](const httplib::Request&, httplib::Response& res) {
        sendFileCatalog(server, res, QStringLiteral("content/catalog.json"), QStringLiteral("packs"),
                        QStringLiteral("content/files"), false);
    });
    server.get("/api/content/file/(.+)", [&server](const httplib::Request& req, httplib::Response& res) {
        server.sendFileUnder(res, QStringLiteral("content/files"), QString::fromStdString(req.matches[1].str()));
    });
}

} // namespace StandIn
