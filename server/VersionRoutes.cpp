// The reachability check and the program's version check.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonObject>

namespace StandIn {

void installVersionRoutes(HttpServer& server)
{
    server.get("/ping", [](const httplib::Request&, httplib::Response& res) {
        HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}}));
    });
    // The data folder's "version.json" names the latest release; without one the server knows none newer.
    server.get("/api/version", [&server](const httplib::Request&, httplib::Response& res) {
        const QByteArray file = server.dataFile(QStringLiteral("version.json"));
        if (file.isNull()) {
            HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("latest"), QStringLiteral("1.5.2")}}));
            return;
        }
        res.set_content(file.constData(), std::size_t(file.size()), "application/json");
    });
}

} // namespace StandIn
