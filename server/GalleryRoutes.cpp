// The gallery: the data folder's "gallery/catalog.json" as it stands (its picture paths usually point
// into "/files/"); without one, an empty gallery.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>

namespace StandIn {

void installGalleryRoutes(HttpServer& server)
{
    server.get("/api/gallery/catalog", [&server](const httplib::Request&, httplib::Response& res) {
        if (!server.sendDataJson(res, QStringLiteral("gallery/catalog.json")))
            HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("catalog"), QJsonArray()}}));
    });
}

} // namespace StandIn
