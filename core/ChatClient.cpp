#include "core/ChatClient.h"

#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <mutex>
#include <thread>

namespace Core {

namespace {

// Where workers hand their answers to the GUI thread. Made on the GUI thread and never deleted, so
// a worker finishing after every receiver, or the application, is gone still finds it; once the
// application is gone nothing more is posted.
class ReplyPost
{
public:
    static ReplyPost& instance()
    {
        static ReplyPost* const post = new ReplyPost;
        return *post;
    }

    void post(std::function<void()> call)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_alive)
            QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
    }

private:
    ReplyPost()
        : m_receiver(new QObject)
    {
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [this] {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_alive = false;
        });
    }

    std::mutex m_mutex;
    bool m_alive = true;
    QObject* const m_receiver;
};

} // namespace

ChatReply ChatReply::parse(const QByteArray& response)
{
    const QJsonDocument document = QJsonDocument::fromJson(response);
    if (!document.isObject())
        return {};
    const QJsonObject root = document.object();
    const QJsonObject choice = root.value(QStringLiteral("choices")).toArray().at(0).toObject();
    const QJsonValue message = choice.value(QStringLiteral("message"));
    ChatReply reply;
    reply.answered = !root.value(QStringLiteral("error")).isObject() && message.isObject();
    reply.content = message.toObject().value(QStringLiteral("content")).toString().trimmed();
    reply.reasoning = message.toObject().value(QStringLiteral("reasoning_content")).toString().trimmed();
    reply.finishReason = choice.value(QStringLiteral("finish_reason")).toString();
    return reply;
}

QByteArray ChatClient::requestBody(const QString& prompt, int maxTokens)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), prompt}};
    const QJsonObject body{{QStringLiteral("model"), ConfigManager::instance()->read(Keys::aiModel)},
                           {QStringLiteral("messages"), QJsonArray{message}},
                           {QStringLiteral("max_tokens"), maxTokens}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void ChatClient::post(QObject* receiver, const QByteArray& body, Done done)
{
    ConfigManager* config = ConfigManager::instance();
    const QByteArray endpoint = config->chatEndpoint().toUtf8();
    const QByteArray key = config->chatApiKey().toUtf8();
    ReplyPost& post = ReplyPost::instance();
    // The receiver is only ever looked at through this pointer, and only on the GUI thread.
    QPointer<QObject> alive(receiver);
    std::thread([&post, alive, body, endpoint, key, done = std::move(done)] {
        const QByteArray response = CurlChatTransport::post(endpoint, key, body);
        post.post([alive, done, response] {
            if (alive)
                done(response);
        });
    }).detach();
}

} // namespace Core
