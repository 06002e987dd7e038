// The pet's chat through the chat-completion service: one request per text, the answer said in a
// quote bubble.
#include "pets/CharacterWidget.h"

#include "companion/NeedModel.h"
#include "companion/NeedSystem.h"
#include "core/ChatClient.h"
#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "pets/PetsTexts.h"

#include <optional>

namespace Desktop {

namespace {
constexpr int MaxTokens = 400;
constexpr int NoAnswerMs = 4000;
constexpr int ReasoningTail = 120;
constexpr int DebugResponseBytes = 2000;

QByteArray chatBody(const QString& name, const QString& question)
{
    const QString persona = QString::fromUtf8(Texts::PetChatPersona)
                                .arg(name.isEmpty() ? QString::fromUtf8(Texts::PetChatDefaultName) : name);
    return Core::ChatClient::requestBody(persona + question, MaxTokens);
}

// The answer text, empty for a well-formed answer without any; none when the response is none: not
// JSON (cut short or over the cap among them), an error of the service, or no message in it.
std::optional<QString> answerText(const QByteArray& response)
{
    const Core::ChatReply reply = Core::ChatReply::parse(response);
    if (!reply.answered)
        return std::nullopt;
    if (reply.content.isEmpty() && !reply.reasoning.isEmpty())
        return QString(QStringLiteral("…") + reply.reasoning.right(ReasoningTail)).trimmed();
    if (!reply.content.isEmpty() && reply.finishReason == QLatin1String("length"))
        return reply.content + QString::fromUtf8(Texts::PetChatCutShort);
    return reply.content;
}
} // namespace

void CharacterWidget::startAiChat(const QString& text)
{
    showQuoteBubble(QString::fromUtf8(Texts::PetChatThinking), 0);
    playAction(PetAction::CommandYes, 0);

    const QByteArray body = chatBody(displayName(), text);
    Core::ChatClient::post(this, body, [this, text, body](const QByteArray& response) {
        onAiReply(text, body, response);
    });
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
