#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace Core {

// What a chat-completion answer holds: its first choice's words, the reasoning behind them and why
// they ended (the fields read as they stand, empty where the answer lacks them).
struct ChatReply
{
    // A message came back: the answer is JSON, carries no error of the service, and its first
    // choice holds a message.
    bool answered = false;
    QString content;
    QString reasoning;
    QString finishReason;

    static ChatReply parse(const QByteArray& response);
};

// The chat-completion requests of the program, over CurlChatTransport to the endpoint and key the
// settings hold. Each waits on a worker thread of its own; its answer comes back on the GUI thread
// to a receiver that still lives, and one deleted meanwhile (a pet closed, a store reset) never
// hears of it.
class ChatClient
{
public:
    using Done = std::function<void(const QByteArray& response)>;

    // One user message with the configured model, at most `maxTokens` long in answer.
    static QByteArray requestBody(const QString& prompt, int maxTokens);
    // Called on the GUI thread; `done` gets the raw answer, null when there is none.
    static void post(QObject* receiver, const QByteArray& body, Done done);
};

} // namespace Core
