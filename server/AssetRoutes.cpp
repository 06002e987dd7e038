// Character packages: the announced versions and the package archives.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonObject>

namespace StandIn {

namespace {
void sendMissing(httplib::Response& res, const QString& what)
{
    HttpServer::sendJson(res,
                         QJsonDocument(QJsonObject{{QStringLiteral("error"), what}, {QStringLiteral("code"), QStringLiteral("not_found")}}),
                         404);
}
} // namespace

void installAssetRoutes(HttpServer& server)
{
    // The data folder's "assets/versions.json" ({"assets": {id: {"version", "min_app_version"}}}); none: nothing announced.
    server.get("/api/assets/versions", [&server](const httplib::Request&, httplib::Response& res) {
        if (!server.sendDataJson(res, QStringLiteral("assets/versions.json")))
            HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("assets"), QJsonObject()}}));
    });
    // The pattern admits only id characters, so the name cannot leave "characters/".
    server.get(R"(/api/characters/([A-Za-z0-9_-][A-Za-z0-9_.-]*))", [&server](const httplib::Request& req,
                                                                              httplib::Response& res) {
        const QString id = QString::fromStdString(req.matches[1].str());
        const QByteArray file = server.dataFile(QStringLiteral("characters/") + id + QStringLiteral(".zip"));
        if (file.isNull()) {
            sendMissing(res, QStringLiteral("no package for ") + id);
            return;
        }
        res.set_content(file.constData(), std::size_t(file.size()), "application/zip");
    });
}

} // namespace StandIn
