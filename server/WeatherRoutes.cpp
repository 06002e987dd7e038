// The outside services of the weather: the weather API's current-weather query, answering the data
// folder's "weather/<location>.json" for the key in "weather/key.txt", and the IP-location service,
// answering the one text line of "weather/iplocation.txt".
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace StandIn {

namespace {
void sendCode(httplib::Response& res, const char* code)
{
    HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("code"), QLatin1String(code)}}));
}
} // namespace

void installWeatherRoutes(HttpServer& server)
{
    server.get("/v7/weather/now", [&server](const httplib::Request& req, httplib::Response& res) {
        const QString key = QString::fromStdString(req.get_param_value("key"));
        const QString expected = QString::fromUtf8(server.dataFile(QStringLiteral("weather/key.txt"))).trimmed();
        if (expected.isEmpty() || key != expected) {
            sendCode(res, "401");
            return;
        }
        // Only id characters name a file, so the location cannot leave "weather/".
        static const QRegularExpression idPattern(QStringLiteral("^[0-9A-Za-z_-]{1,32}$"));
        const QString location = QString::fromStdString(req.get_param_value("location"));
        if (!idPattern.match(location).hasMatch()) {
            sendCode(res, "400");
            return;
        }
        const QByteArray file = server.dataFile(QStringLiteral("weather/") + location + QStringLiteral(".json"));
        if (file.isNull()) {
            sendCode(res, "404");
            return;
        }
        res.set_content(file.constData(), std::size_t(file.size()), "application/json");
    });
    server.get("/iplocation", [&server](const httplib::Request&, httplib::Response& res) {
        const QByteArray line = server.dataFile(QStringLiteral("weather/iplocation.txt"));
        if (line.isNull()) {
            HttpServer::sendError(res, 404, QStringLiteral("no location"));
            return;
        }
        res.set_content(line.constData(), std::size_t(line.size()), "text/plain; charset=utf-8");
    });
}

} // namespace StandIn
