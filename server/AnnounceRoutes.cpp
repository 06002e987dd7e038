// The official announcements: the list and the long poll over the data folder's
// "announce/announcements.json" ({"version": N, "announcements": [...]}); pictures go through "/files/".
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>

namespace StandIn {

namespace {
std::atomic<int> g_holdMs{25'000};

QJsonObject catalogue(const HttpServer& server)
{
    return server.dataJson(QStringLiteral("announce/announcements.json")).object();
}

qint64 versionOf(const QJsonObject& catalogue)
{
    return qint64(catalogue.value(QLatin1String("version")).toDouble());
}
} // namespace

void setAnnounceWatchHoldMs(int ms)
{
    g_holdMs = ms;
}

void installAnnounceRoutes(HttpServer& server)
{
    server.get("/api/announce", [&server](const httplib::Request&, httplib::Response& res) {
        const QJsonObject c = catalogue(server);
        HttpServer::sendJson(res, QJsonDocument(QJsonObject{
                                      {QStringLiteral("version"), double(versionOf(c))},
                                      {QStringLiteral("announcements"), c.value(QLatin1String("announcements")).toArray()}}));
    });
    // Answers once the version differs from "since", else with "changed": false when the hold ends.
    server.get("/api/announce/watch", [&server](const httplib::Request& req, httplib::Response& res) {
        const qint64 since = QString::fromStdString(req.get_param_value("since")).toLongLong();
        QJsonObject c;
        // A catalogue caught half-written is no news yet.
        const bool changed = server.holdUntil(g_holdMs, [&] {
            const QJsonDocument doc = server.dataJson(QStringLiteral("announce/announcements.json"));
            c = doc.object();
            return doc.isObject() && versionOf(c) != since;
        });
        QJsonObject answer{{QStringLiteral("version"), double(changed ? versionOf(c) : since)},
                           {QStringLiteral("changed"), changed}};
        if (changed)
            answer.insert(QStringLiteral("announcements"), c.value(QLatin1String("announcements")).toArray());
        HttpServer::sendJson(res, QJsonDocument(answer));
    });
}

} // namespace StandIn
