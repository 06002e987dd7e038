// The pet's chat through the chat-completion service: one request per text on a thread of its own,
// the answer said in a quote bubble on the GUI thread.
#include "pets/CharacterWidget.h"

#include "companion/NeedModel.h"
#include "companion/NeedSystem.h"
#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "core/Texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace Desktop {

namespace {
constexpr int MaxTokens = 400;
constexpr int NoAnswerMs = 4000;
constexpr int ReasoningTail = 120;
constexpr int DebugResponseBytes = 2000;

// Where workers hand their answers to the GUI thread. Made on the GUI thread and never deleted, so
// a worker finishing after every window, or the application, is gone still finds it; once the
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

QByteArray chatBody(const QString& name, const QString& question)
{
    const QString persona = QString::fromUtf8(Texts::PetChatPersona)
                                .arg(name.isEmpty() ? QString::fromUtf8(Texts::PetChatDefaultName) : name);
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("content"), QString(persona + question)}};
    const QJsonObject body{{QStringLiteral("model"), Core::ConfigManager::instance()->aiModel()},
                           {QStringLiteral("messages"), QJsonArray{message}},
                           {QStringLiteral("max_tokens"), MaxTokens}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The answer text, empty for a well-formed answer without any; none when the response is none: not
// JSON (cut short or over the cap among them), an error of the service, or no message in it.
std::optional<QString> answerText(const QByteArray& response)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(response, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("error")).isObject())
        return std::nullopt;
    const QJsonObject choice = root.value(QStringLiteral("choices")).toArray().at(0).toObject();
    const QJsonValue messageValue = choice.value(QStringLiteral("message"));
    if (!messageValue.isObject())
        return std::nullopt;
    const QJsonObject message = messageValue.toObject();
    QString content = message.value(QStringLiteral("content")).toString().trimmed();
    const QString reasoning = message.value(QStringLiteral("reasoning_content")).toString().trimmed();
    if (content.isEmpty() && !reasoning.isEmpty())
        return QString(QStringLiteral("…") + reasoning.right(ReasoningTail)).trimmed();
    if (!content.isEmpty() && choice.value(QStringLiteral("finish_reason")).toString() == QLatin1String("length"))
        content += QString::fromUtf8(Texts::PetChatCutShort);
    return content;
}
} // namespace

void CharacterWidget::startAiChat(const QString& text)
{
    showQuoteBubble(QString::fromUtf8(Texts::PetChatThinking), 0);
    playAction(PetAction::CommandYes, 0);

    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QByteArray body = chatBody(displayName(), text);
    const QByteArray endpoint = config->chatEndpoint().toUtf8();
    const QByteArray key = config->chatApiKey().toUtf8();
    ReplyPost& post = ReplyPost::instance();
    // The window is only ever looked at through this pointer, and only on the GUI thread.
    QPointer<CharacterWidget> window(this);
    std::thread([&post, window, text, body, endpoint, key] {
        const QByteArray response = CurlChatTransport::post(endpoint, key, body);
        post.post([window, text, body, response] {
            if (window)
                window->onAiReply(text, body, response);
        });
    }).detach();
}

void CharacterWidget::onAiReply(const QString& question, const QByteArray& body, const QByteArray& response)
{
    CurlChatTransport::appendDebugLog("== req ==\n" + body + "\n== resp ==\n" + response.left(DebugResponseBytes)
                                      + "\n\n");
    const std::optional<QString> answer = response.isEmpty() ? std::nullopt : answerText(response);
    if (!answer) {
        showQuoteBubble(QString::fromUtf8(Texts::PetChatNoAnswer), NoAnswerMs);
        return;
    }
    const QString content = answer->isEmpty() ? QString::fromUtf8(Texts::PetChatNoContent) : *answer;
    showQuoteBubble(content, qMax(5000, qMin(int(content.size()) * 150, 20000)), question);
    // An answer without words is said, but it earns nothing.
    if (answer->isEmpty())
        return;

    Core::ConfigManager* config = Core::ConfigManager::instance();
    config->incrementChatCount();
    config->awardChatPoints(1);
    if (hasSlot() && m_needModel)
        m_needModel->change(QStringLiteral("mood"), 2);
    else if (Core::NeedModel* primary = Core::NeedSystem::instance()->primaryModel())
        primary->change(QStringLiteral("mood"), 2);
}

} // namespace Desktop
