// Shop wallpapers: one picture per id. The device header comes with the request and is kept by the
// server's request record like every header.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

namespace StandIn {

void installWallpaperRoutes(HttpServer& server)
{
    // The pattern admits only id characters, so the name cannot leave "wallpapers/".
    server.get(R"(/api/wallpaper/file/wp_([A-Za-z0-9_-][A-Za-z0-9_.-]*))", [&server](const httplib::Request& req,
                                                                                    httplib::Response& res) {
        const QString id = QString::fromStdString(req.matches[1].str());
        const QByteArray file = server.dataFile(QStringLiteral("wallpapers/") + id + QStringLiteral(".jpg"));
        if (file.isNull()) {
            HttpServer::sendError(res, 404, QStringLiteral("no such wallpaper"));
            return;
        }
        res.set_content(file.constData(), std::size_t(file.size()), "image/jpeg");
    });
}

} // namespace StandIn
