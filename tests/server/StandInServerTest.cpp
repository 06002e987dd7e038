#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

class StandInServerTest : public QObject
{
    Q_OBJECT

    struct Answer
    {
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
    };

    static Answer send(const QString& url, const QByteArray& body = QByteArray(), const QByteArray& key = "k")
    {
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!key.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + key);
        QNetworkReply* reply = body.isNull() ? nam.get(request) : nam.post(request, body);
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        Answer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.error = reply->error();
        reply->deleteLater();
        return a;
    }

    static QByteArray chatBody(const QString& prompt)
    {
        const QJsonObject message{{"role", "user"}, {"content", prompt}};
        return QJsonDocument(QJsonObject{{"model", "m"}, {"messages", QJsonArray{message}}, {"max_tokens", 400}})
            .toJson(QJsonDocument::Compact);
    }

private slots:
    void chatRouteAnswersOpenAiStyle()
    {
        Test::StandInServer server;
        server.writeDataFile("chat/replies.json", R"(["只有这一句"])");
        const Answer a = send(server.baseUrl() + "/v1/chat/completions", chatBody("你好"));
        QCOMPARE(a.status, 200);
        const QJsonObject choice = QJsonDocument::fromJson(a.body).object()["choices"].toArray().at(0).toObject();
        QCOMPARE(choice["message"].toObject()["content"].toString(), QString("只有这一句"));
        QCOMPARE(choice["finish_reason"].toString(), QString("stop"));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().at(0).headers.value("authorization"), QString("Bearer k"));
    }

    void chatRouteRefusesBadRequests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("status");
        QTest::newRow("no key") << chatBody("x") << QByteArray() << 401;
        QTest::newRow("wrong pinned key") << chatBody("x") << QByteArray("other") << 401;
        QTest::newRow("no messages") << QByteArray(R"({"model":"m","messages":[]})") << QByteArray("pinned") << 400;
        QTest::newRow("not json") << QByteArray("{") << QByteArray("pinned") << 400;
    }
    void chatRouteRefusesBadRequests()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, key);
        QFETCH(int, status);
        Test::StandInServer server;
        server.writeDataFile("chat/config.json", R"({"api_key":"pinned"})");
        const Answer a = send(server.baseUrl() + "/v1/chat/completions", body, key);
        QCOMPARE(a.status, status);
        QVERIFY(QJsonDocument::fromJson(a.body).object().contains("error"));
    }

    void faultsApplyToTheirPrefix()
    {
        Test::StandInServer server;
        const QString url = server.baseUrl() + "/v1/chat/completions";

        server.setStatus("/v1/", 503);
        QCOMPARE(send(url, chatBody("a")).status, 503);
        server.setStatus("/other", 500);   // the longer matching prefix wins, an unrelated one is ignored
        server.setStatus("/v1/chat", 429);
        QCOMPARE(send(url, chatBody("a")).status, 429);
        server.clearFaults();
        QCOMPARE(send(url, chatBody("a")).status, 200);

        StandIn::Fault once;
        once.status = 502;
        once.times = 1;
        server.setFault("", once);
        QCOMPARE(send(url, chatBody("a")).status, 502);
        QCOMPARE(send(url, chatBody("a")).status, 200);
    }

    void bodyFaults()
    {
        Test::StandInServer server;
        const QString url = server.baseUrl() + "/v1/chat/completions";

        server.setOversized("", 3 * 1024 * 1024);
        const Answer big = send(url, chatBody("a"));
        QCOMPARE(big.body.size(), 3 * 1024 * 1024);
        QVERIFY(QJsonDocument::fromJson(big.body).isObject());   // padding keeps it JSON

        server.clearFaults();
        server.setTruncated("");
        const Answer cut = send(url, chatBody("a"));
        QVERIFY(cut.error != QNetworkReply::NoError);
        QVERIFY(!QJsonDocument::fromJson(cut.body).isObject());
    }

    void delayIsCutShortByStop()
    {
        QElapsedTimer timer;
        timer.start();
        {
            Test::StandInServer server;
            server.setDelay("", 100);
            QCOMPARE(send(server.baseUrl() + "/v1/chat/completions", chatBody("a")).status, 200);
            QVERIFY(timer.elapsed() >= 100);
            server.setDelay("", 60000);
            QNetworkAccessManager nam;
            QNetworkReply* pending = nam.post(QNetworkRequest(QUrl(server.baseUrl() + "/v1/chat/completions")),
                                              chatBody("a"));
            QTest::qWait(50);
            Q_UNUSED(pending)
        }
        QVERIFY(timer.elapsed() < 5000);
    }

    void filesAreServedFromTheDataFolder()
    {
        Test::StandInServer server;
        server.writeDataFile("files/img/a.txt", "abc");
        server.writeDataFile("secret.json", "{}");
        QVERIFY(QFile::link(server.dataDir() + "/secret.json", server.dataDir() + "/files/link.json"));
        const Answer a = send(server.baseUrl() + "/files/img/a.txt");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, QByteArray("abc"));
        QCOMPARE(send(server.baseUrl() + "/files/%2e%2e/secret.json").status, 404);
        QCOMPARE(send(server.baseUrl() + "/files/link.json").status, 404);
        QCOMPARE(send(server.baseUrl() + "/files/img").status, 404);
        server.setStatus("/files/", 503);
        QCOMPARE(send(server.baseUrl() + "/files/img/a.txt").status, 503);
    }
};

MB_TEST_MAIN(StandInServerTest)
#include "StandInServerTest.moc"
