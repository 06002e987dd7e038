// The referral programme over the data folder's "invite/state.json": "my_code" (the code every
// device is told is its own), "codes" (known codes, each "ok" to attribute the device or the reason
// it is refused with; other codes are "invalid"), "awards" (listed to every device until it
// acknowledges them, duplicates as written), "summary", and "hello_ok" (false: every report is
// refused). Which devices were attributed and which awards acknowledged lives in memory.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <memory>
#include <mutex>

namespace StandIn {

namespace {
struct InviteState
{
    std::mutex lock;
    QSet<QString> attributed;
    QMap<QString, QSet<QString>> acknowledged;   // by device
};

QJsonObject bodyOf(const httplib::Request& req)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
}
} // namespace

void installInviteRoutes(HttpServer& server)
{
    auto state = std::make_shared<InviteState>();
    server.post("/api/invite/hello", [&server, state](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject body = bodyOf(req);
        const QString device = body.value(QLatin1String("device_id")).toString();
        if (device.isEmpty()) {
            HttpServer::sendError(res, 400, QStringLiteral("device_id missing"));
            return;
        }
        const QJsonObject file = server.dataJson(QStringLiteral("invite/state.json")).object();
        if (!file.value(QLatin1String("hello_ok")).toBool(true)) {
            HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false}}));
            return;
        }
        QJsonObject answer{{QStringLiteral("ok"), true},
                           {QStringLiteral("my_code"), file.value(QLatin1String("my_code"))},
                           {QStringLiteral("summary"), file.value(QLatin1String("summary"))}};
        const QString code = body.value(QLatin1String("code")).toString();
        if (!code.isEmpty()) {
            const std::lock_guard<std::mutex> guard(state->lock);
            const QString verdict =
                file.value(QLatin1String("codes")).toObject().value(code).toString(QStringLiteral("invalid"));
            if (state->attributed.contains(device)) {
                answer.insert(QStringLiteral("reason"), QStringLiteral("already"));
            } else if (verdict == QLatin1String("ok")) {
                state->attributed.insert(device);
                answer.insert(QStringLiteral("attributed"), QJsonObject{{QStringLiteral("code"), code}});
            } else {
                answer.insert(QStringLiteral("reason"), verdict);
            }
        }
        HttpServer::sendJson(res, QJsonDocument(answer));
    });
    server.get("/api/invite/pull", [&server, state](const httplib::Request& req, httplib::Response& res) {
        const QString device = QString::fromStdString(req.get_param_value("device_id"));
        if (device.isEmpty()) {
            HttpServer::sendError(res, 400, QStringLiteral("device_id missing"));
            return;
        }
        const QJsonObject file = server.dataJson(QStringLiteral("invite/state.json")).object();
        QJsonArray awards;
        {
            const std::lock_guard<std::mutex> guard(state->lock);
            const QSet<QString> done = state->acknowledged.value(device);
            for (const QJsonValue& award : file.value(QLatin1String("awards")).toArray()) {
                if (!done.contains(award.toObject().value(QLatin1String("id")).toString()))
                    awards.append(award);
            }
        }
        HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true},
                                                            {QStringLiteral("awards"), awards},
                                                            {QStringLiteral("summary"), file.value(QLatin1String("summary"))}}));
    });
    server.post("/api/invite/ack", [state](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject body = bodyOf(req);
        const QString device = body.value(QLatin1String("device_id")).toString();
        if (device.isEmpty()) {
            HttpServer::sendError(res, 400, QStringLiteral("device_id missing"));
            return;
        }
        {
            const std::lock_guard<std::mutex> guard(state->lock);
            for (const QJsonValue& id : body.value(QLatin1String("ids")).toArray())
                state->acknowledged[device].insert(id.toString());
        }
        HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}}));
    });
}

} // namespace StandIn
