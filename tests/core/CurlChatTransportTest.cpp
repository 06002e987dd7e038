#include "core/CurlChatTransport.h"
#include "core/FileIo.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <thread>

class CurlChatTransportTest : public QObject
{
    Q_OBJECT

    static QByteArray chatBody()
    {
        const QJsonObject message{{"role", "user"}, {"content", "你好"}};
        return QJsonDocument(QJsonObject{{"model", "m"}, {"messages", QJsonArray{message}}, {"max_tokens", 400}})
            .toJson(QJsonDocument::Compact);
    }
    static QStringList transportFiles()
    {
        return QDir(Core::FileIo::privateTempDir()).entryList({"mb_ai_in_*", "mb_ai_out_*"}, QDir::Files);
    }
    static QByteArray endpoint(const Test::StandInServer& server)
    {
        return (server.baseUrl() + "/v1/chat/completions").toUtf8();
    }

private slots:
    void keyWithQuoteAndBackslashReachesTheServerIntact()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        const QByteArray key = "sk-\"quoted\"\\back\\slash";
        const QByteArray answer = CurlChatTransport::post(endpoint(server), key, chatBody());
        const QJsonObject reply = QJsonDocument::fromJson(answer).object();
        QVERIFY(!reply["choices"].toArray().isEmpty());
        QCOMPARE(server.requests().size(), 1);
        const StandIn::RecordedRequest request = server.requests().at(0);
        QCOMPARE(request.headers.value("authorization").toUtf8(), "Bearer " + key);
        QCOMPARE(request.headers.value("content-type"), QString("application/json"));
        QCOMPARE(request.body, chatBody());
        QVERIFY(transportFiles().isEmpty());
        const QByteArray log = Core::FileIo::readFile(CurlChatTransport::debugLogPath()).data;
        QVERIFY(log.contains("[ai_curl] wait=0 curl_exit=0\r\n"));
        QVERIFY(!log.contains("quoted"));
    }

    void unsafeInputIsRefusedWithoutRunningCurl_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("line feed in key") << QByteArray("/v1/chat/completions") << QByteArray("sk\nurl = \"x\"");
        QTest::newRow("carriage return in key") << QByteArray("/v1/chat/completions") << QByteArray("sk\rx");
        QTest::newRow("line feed in endpoint") << QByteArray("/v1/chat/completions\noutput = \"/x\"") << QByteArray("k");
        QTest::newRow("not http") << QByteArray() << QByteArray("k");
    }
    void unsafeInputIsRefusedWithoutRunningCurl()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, key);
        Test::TestProfile profile;
        Test::StandInServer server;
        const QByteArray url = path.isEmpty() ? QByteArray("file:///etc/hostname") : server.baseUrl().toUtf8() + path;
        QVERIFY(CurlChatTransport::post(url, key, chatBody()).isNull());
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!Core::FileIo::readFile(CurlChatTransport::debugLogPath()).data.contains("curl_exit"));
        QVERIFY(transportFiles().isEmpty());
    }

    void concurrentCallsUseDistinctFiles()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setDelay("/v1/", 400);
        QByteArray answers[2];
        std::thread first([&] { answers[0] = CurlChatTransport::post(endpoint(server), "k", chatBody()); });
        std::thread second([&] { answers[1] = CurlChatTransport::post(endpoint(server), "k", chatBody()); });
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 2, 5000);
        const QStringList during = transportFiles();
        first.join();
        second.join();
        QCOMPARE(during.size(), 4);
        QCOMPARE(during.filter("mb_ai_in_").size(), 2);
        QVERIFY(!answers[0].isNull() && !answers[1].isNull());
        QVERIFY(transportFiles().isEmpty());
    }

    void failuresGiveANullResult_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("curl missing") << "missing";
        QTest::newRow("empty answer") << "empty";
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("body cut short") << "truncated";
    }
    void failuresGiveANullResult()
    {
        QFETCH(QString, failure);
        Test::TestProfile profile;
        QByteArray url;
        const QByteArray savedPath = qgetenv("PATH");
        QTemporaryDir emptyBin;
        {
            Test::StandInServer server;
            server.server().post("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
            url = endpoint(server);
            if (failure == "missing")
                qputenv("PATH", emptyBin.path().toUtf8());
            if (failure == "empty")
                url = (server.baseUrl() + "/empty").toUtf8();
            if (failure == "truncated")
                server.setTruncated("");
            if (failure != "refused") {
                QVERIFY(CurlChatTransport::post(url, "k", chatBody()).isNull());
                qputenv("PATH", savedPath);
            }
        }
        if (failure == "refused")
            QVERIFY(CurlChatTransport::post(url, "k", chatBody()).isNull());
        if (failure == "missing")
            QVERIFY(Core::FileIo::readFile(CurlChatTransport::debugLogPath()).data.contains("CreateProcess fail, err=2"));
        QVERIFY(transportFiles().isEmpty());
    }

    void errorStatusBodyIsReturned()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setStatus("", 500);
        const QJsonObject answer = QJsonDocument::fromJson(CurlChatTransport::post(endpoint(server), "k", chatBody())).object();
        QVERIFY(answer.contains("error"));
        QVERIFY(!answer.contains("choices"));
    }

    void oversizedAnswerIsCutAtTheCap()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setOversized("", CurlChatTransport::kMaxAnswerBytes + 512 * 1024);
        const QByteArray answer = CurlChatTransport::post(endpoint(server), "k", chatBody());
        QCOMPARE(qint64(answer.size()), CurlChatTransport::kMaxAnswerBytes);
        QVERIFY(answer.startsWith("{\"choices\""));
        QVERIFY(transportFiles().isEmpty());
    }

    // curl's own limits and the watch on the answer file end every call in bounded time and space.
    void boundedAnswers_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("answerSize");
        QTest::addColumn<int>("maxSeconds");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("endless body") << "endless" << CurlChatTransport::kMaxAnswerBytes << 5
                                      << QByteArray("[ai_curl] answer over 4194304 bytes, curl ended");
        QTest::newRow("announced far over the cap") << "announced" << qint64(-1) << 5
                                                    << QByteArray("curl_exit=63\r\n");
        QTest::newRow("silent server") << "silent" << qint64(-1) << 35 << QByteArray("curl_exit=28\r\n");
    }

    void boundedAnswers()
    {
        QFETCH(QString, server);
        QFETCH(qint64, answerSize);
        QFETCH(int, maxSeconds);
        QFETCH(QByteArray, logged);
        Test::TestProfile profile;
        Test::StandInServer standIn;
        StandIn::Fault fault;
        fault.endless = server == "endless";
        fault.oversizeBytes = server == "announced" ? 4 * CurlChatTransport::kMaxFileBytes : 0;
        fault.delayMs = server == "silent" ? 60'000 : 0;
        standIn.setFault("", fault);
        QElapsedTimer timer;
        timer.start();
        const QByteArray answer = CurlChatTransport::post(endpoint(standIn), "k", chatBody());
        QVERIFY2(timer.elapsed() < maxSeconds * 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(answer.isNull() ? qint64(-1) : qint64(answer.size()), answerSize);
        QVERIFY(Core::FileIo::readFile(CurlChatTransport::debugLogPath()).data.contains(logged));
        // The answer file stays near the cap: the server got to send little more than that.
        QVERIFY2(standIn.server().streamedBytes() < 4 * CurlChatTransport::kMaxFileBytes,
                 qPrintable(QString::number(standIn.server().streamedBytes())));
        QVERIFY(transportFiles().isEmpty());
    }
};

MB_TEST_MAIN(CurlChatTransportTest)
#include "CurlChatTransportTest.moc"
