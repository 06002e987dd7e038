// The chat-completion service of the OpenAI kind that the pet's chat and the diary's comments use.
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace StandIn {

namespace {
const QString kDefaultReply = QStringLiteral("嗯嗯，我在听呢~");

QString lastUserPrompt(const QJsonArray& messages)
{
    for (int i = messages.size() - 1; i >= 0; --i) {
        const QJsonObject m = messages.at(i).toObject();
        if (m.value(QStringLiteral("role")).toString() == QStringLiteral("user"))
            return m.value(QStringLiteral("content")).toString();
    }
    return {};
}

// The same prompt always gets the same canned reply, so demo runs and tests are repeatable.
QString replyFor(const HttpServer& server, const QString& prompt)
{
    const QJsonArray replies = server.dataJson(QStringLiteral("chat/replies.json")).array();
    if (replies.isEmpty())
        return kDefaultReply;
    const QByteArray digest = QCryptographicHash::hash(prompt.toUtf8(), QCryptographicHash::Sha1);
    const uint pick = uint(uchar(digest.at(0))) << 8 | uint(uchar(digest.at(1)));
    return replies.at(int(pick % uint(replies.size()))).toString();
}
} // namespace

void installChatCompletionRoutes(HttpServer& server)
{
    server.post("/v1/chat/completions", [&server](const httplib::Request& req, httplib::Response& res) {
        const QString auth = QString::fromStdString(req.get_header_value("Authorization"));
        const QString key = auth.startsWith(QStringLiteral("Bearer ")) ? auth.mid(7) : QString();
        // A data folder may pin the one key it accepts; otherwise any non-empty key passes.
        const QString wanted = server.dataJson(QStringLiteral("chat/config.json"))
                                   .object()
                                   .value(QStringLiteral("api_key"))
                                   .toString();
        if (key.isEmpty() || (!wanted.isEmpty() && key != wanted)) {
            HttpServer::sendError(res, 401, QStringLiteral("Incorrect API key provided"));
            return;
        }
        const QJsonObject request =
            QJsonDocument::fromJson(QByteArray(req.body.data(), int(req.body.size()))).object();
        const QJsonArray messages = request.value(QStringLiteral("messages")).toArray();
        if (messages.isEmpty()) {
            HttpServer::sendError(res, 400, QStringLiteral("messages must be a non-empty array"));
            return;
        }
        // A data folder may script the whole answer (reasoning, finish reasons, service errors).
        const QJsonDocument scripted = server.dataJson(QStringLiteral("chat/response.json"));
        if (scripted.isObject()) {
            HttpServer::sendJson(res, scripted);
            return;
        }
        const QJsonObject choice{
            {QStringLiteral("index"), 0},
            {QStringLiteral("message"),
             QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                         {QStringLiteral("content"), replyFor(server, lastUserPrompt(messages))}}},
            {QStringLiteral("finish_reason"), QStringLiteral("stop")}};
        const QJsonObject answer{
            {QStringLiteral("id"), QStringLiteral("chatcmpl-standin")},
            {QStringLiteral("object"), QStringLiteral("chat.completion")},
            {QStringLiteral("created"), QDateTime::currentSecsSinceEpoch()},
            {QStringLiteral("model"), request.value(QStringLiteral("model")).toString()},
            {QStringLiteral("choices"), QJsonArray{choice}}};
        HttpServer::sendJson(res, QJsonDocument(answer));
    });
}

} // namespace StandIn
