#include "core/ChatClient.h"
#include "core/ConfigManager.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using Core::ChatClient;
using Core::ChatReply;

namespace {
const QString kChatPath = QStringLiteral("/v1/chat/completions");

QByteArray answer(const QJsonValue& message, const QString& finish = QStringLiteral("stop"))
{
    return QJsonDocument(QJsonObject{
                             {"choices", QJsonArray{QJsonObject{{"message", message}, {"finish_reason", finish}}}}})
        .toJson();
}

QJsonObject message(const QString& content, const QString& reasoning = {})
{
    return {{"role", "assistant"}, {"content", content}, {"reasoning_content", reasoning}};
}
} // namespace

class ChatClientTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::StandInServer> m_server;

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_server = std::make_unique<Test::StandInServer>();
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint, m_server->baseUrl() + kChatPath);
        Core::ConfigManager::instance()->setAiApiKey("sk-chat-key");
    }
    void cleanup()
    {
        m_server.reset();
        m_profile.reset();
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("reasoning");
        QTest::addColumn<QString>("finish");
        QTest::newRow("words") << answer(message("  hi  ", " why "), "length") << true << "hi" << "why" << "length";
        QTest::newRow("reasoning alone") << answer(message("", "think")) << true << "" << "think" << "stop";
        QTest::newRow("not json") << QByteArray("not json") << false << "" << "" << "";
        QTest::newRow("cut short") << answer(message("hi")).left(20) << false << "" << "" << "";
        QTest::newRow("an array") << QByteArray("[1,2]") << false << "" << "" << "";
        QTest::newRow("no choices") << QByteArray("{\"choices\":[]}") << false << "" << "" << "";
        QTest::newRow("no message") << answer(QJsonValue("hi")) << false << "" << "" << "stop";
        QTest::newRow("service error") << QByteArray("{\"error\":{\"message\":\"overloaded\"}}") << false << ""
                                       << "" << "";
        // An error beside a choice is still an error, though the choice's words are read.
        QTest::newRow("error beside a choice")
            << QJsonDocument(QJsonObject{{"error", QJsonObject{}},
                                         {"choices", QJsonArray{QJsonObject{{"message", message("hi")}}}}})
                   .toJson()
            << false << "hi" << "" << "";
    }
    void parse()
    {
        QFETCH(QByteArray, response);
        const ChatReply reply = ChatReply::parse(response);
        QTEST(reply.answered, "answered");
        QTEST(reply.content, "content");
        QTEST(reply.reasoning, "reasoning");
        QTEST(reply.finishReason, "finish");
    }

    // The answer comes back to a receiver still alive; one deleted while its request waits hears nothing,
    // though its answer came in before the other's.
    void answersReachLiveReceiversOnly()
    {
        m_server->writeDataFile("chat/response.json", answer(message("好")));
        m_server->setDelay(kChatPath, 300);
        int gone = 0;
        auto leaving = std::make_unique<QObject>();
        ChatClient::post(leaving.get(), ChatClient::requestBody("first", 7), [&gone](const QByteArray&) { ++gone; });
        QTRY_COMPARE(m_server->requests().size(), 1);
        leaving.reset();

        m_server->setDelay(kChatPath, 1500);
        QObject staying;
        QByteArray got;
        ChatClient::post(&staying, ChatClient::requestBody("second", 9), [&got](const QByteArray& r) { got = r; });
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty(), 20000);
        QCOMPARE(ChatReply::parse(got).content, QString("好"));
        QCOMPARE(gone, 0);

        const StandIn::RecordedRequest sent = m_server->requests().at(1);
        QCOMPARE(sent.headers.value("authorization"), QString("Bearer sk-chat-key"));
        const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
        QCOMPARE(body.value("max_tokens").toInt(), 9);
        QCOMPARE(body.value("model").toString(), Core::ConfigManager::instance()->read(Core::Keys::aiModel));
        QCOMPARE(body.value("messages").toArray(),
                 (QJsonArray{QJsonObject{{"role", "user"}, {"content", "second"}}}));
    }

    void noAnswerIsANullResponse()
    {
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint, "http://127.0.0.1:9" + kChatPath);
        QObject receiver;
        bool called = false;
        QByteArray got("unset");
        ChatClient::post(&receiver, ChatClient::requestBody("x", 1), [&](const QByteArray& r) {
            called = true;
            got = r;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 20000);
        QVERIFY(got.isNull());
    }
};

MB_TEST_MAIN(ChatClientTest)
#include "ChatClientTest.moc"
