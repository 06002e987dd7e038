// The reachability check, the program's version check and the installer it offers.
#include "server/ReleaseSigning.h"
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QCryptographicHash>
#include <QJsonObject>

namespace StandIn {

namespace {
// A benchmark asks for a larger installer through "?bytes="; more than this is refused.
constexpr long long kMaxInstallerBytes = 1024LL * 1024 * 1024;
} // namespace

std::string installerBody(long long bytes)
{
    std::string body(size_t(bytes), '\0');
    for (long long i = 0; i < bytes; ++i)
        body[size_t(i)] = char((quint32(i) * 2654435761u) >> 24);
    return body;
}

QString installerSha256(long long bytes)
{
    const std::string body = installerBody(bytes);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromRawData(body.data(), int(body.size())), QCryptographicHash::Sha256)
            .toHex());
}

void installVersionRoutes(HttpServer& server)
{
    server.get("/ping", [](const httplib::Request&, httplib::Response& res) {
        HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}}));
    });
    // The data folder's "version.json" names the latest release; without one the server knows none newer.
    // A digest without a "signature" member is signed with the demo release key; a file that names its
    // own signature (an empty one too) is served as it stands.
    server.get("/api/version", [&server](const httplib::Request&, httplib::Response& res) {
        const QByteArray file = server.dataFile(QStringLiteral("version.json"));
        if (file.isNull()) {
            HttpServer::sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("latest"), QStringLiteral("1.5.2")}}));
            return;
        }
        QJsonObject reply = QJsonDocument::fromJson(file).object();
        const QString digest = reply.value(QStringLiteral("sha256")).toString();
        if (reply.isEmpty() || digest.isEmpty() || reply.contains(QStringLiteral("signature"))) {
            res.set_content(file.constData(), std::size_t(file.size()), "application/json");
            return;
        }
        reply.insert(QStringLiteral("signature"), signDigest(digest));
        HttpServer::sendJson(res, QJsonDocument(reply));
    });
    server.get(R"(/api/installer/[A-Za-z0-9._-]+)", [](const httplib::Request& req, httplib::Response& res) {
        long long bytes = kInstallerBytes;
        if (req.has_param("bytes")) {
            bool ok = false;
            bytes = QString::fromStdString(req.get_param_value("bytes")).toLongLong(&ok);
            if (!ok || bytes < 0 || bytes > kMaxInstallerBytes) {
                HttpServer::sendError(res, 400, QStringLiteral("bad size"));
                return;
            }
        }
        res.body = installerBody(bytes);
        res.set_header("Content-Type", "application/octet-stream");
    });
}

} // namespace StandIn
