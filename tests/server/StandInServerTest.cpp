#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>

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
            QTRY_COMPARE(server.requests().size(), 2);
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

    void catalogueRoutesDescribeTheirFiles()
    {
        Test::StandInServer server;
        server.writeDataFile("shopart/files/icons/food_pie.png", "pie");
        server.writeDataFile("content/files/tips.json", "{}");
        server.writeDataFile("content/files/sub/deep.json", "{}");
        server.writeDataFile("secret.json", "{}");
        const QJsonObject art = QJsonDocument::fromJson(send(server.baseUrl() + "/api/shopart/catalog").body).object();
        QCOMPARE(art.value("art").toObject().value("icons/food_pie.png").toObject(),
                 (QJsonObject{{"sha256", QString(QCryptographicHash::hash("pie", QCryptographicHash::Sha256).toHex())},
                              {"size", 3}}));
        QCOMPARE(send(server.baseUrl() + "/api/shopart/file/icons/food_pie.png").body, QByteArray("pie"));
        QCOMPARE(send(server.baseUrl() + "/api/shopart/file/%2e%2e/%2e%2e/secret.json").status, 404);
        // Packs are flat: a sub-folder's file is not listed.
        const QJsonObject packs = QJsonDocument::fromJson(send(server.baseUrl() + "/api/content/catalog").body).object();
        QCOMPARE(packs.value("packs").toObject().keys(), QStringList{"tips.json"});
        QCOMPARE(send(server.baseUrl() + "/api/content/file/%2e%2e/%2e%2e/secret.json").status, 404);
        // A catalogue file of the data folder is served as it stands.
        server.writeDataFile("content/catalog.json", "{}");
        QCOMPARE(send(server.baseUrl() + "/api/content/catalog").body, QByteArray("{}"));
        QCOMPARE(QJsonDocument::fromJson(send(server.baseUrl() + "/api/gallery/catalog").body).object(),
                 (QJsonObject{{"catalog", QJsonArray()}}));
    }

    // Sends raw bytes on a connection of its own and returns the status line of the answer, or
    // empty when none comes within `waitMs`.
    static QByteArray rawStatusLine(int port, const QByteArray& request, int waitMs = 5000)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (!socket.waitForConnected(2000))
            return {};
        socket.write(request);
        QElapsedTimer timer;
        timer.start();
        while (!socket.canReadLine() && timer.elapsed() < waitMs)
            socket.waitForReadyRead(100);
        return socket.readLine().trimmed();
    }

    // What a test's flood costs is capped, and the server keeps answering everyone else.
    void floodsAreBounded_data()
    {
        QTest::addColumn<QString>("flood");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("too many headers") << "headers" << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
        QTest::newRow("payload over the cap") << "payload" << QByteArray("HTTP/1.1 413 Payload Too Large");
        QTest::newRow("large body recorded in part") << "body" << QByteArray("HTTP/1.1 200 OK");
        QTest::newRow("idle connections") << "idle" << QByteArray();
    }

    void floodsAreBounded()
    {
        QFETCH(QString, flood);
        QFETCH(QByteArray, status);
        Test::StandInServer server;
        server.writeDataFile("chat/replies.json", R"(["好"])");
        const QByteArray head = "POST /v1/chat/completions HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer k\r\n"
                                "Content-Type: application/json\r\n";
        QList<QTcpSocket*> idle;
        if (flood == "headers") {
            QByteArray request = "GET /files/x HTTP/1.1\r\nHost: x\r\n";
            for (size_t i = 0; i < StandIn::HttpServer::kMaxHeaderCount + 10; ++i)
                request += "X-Flood-" + QByteArray::number(qulonglong(i)) + ": 1\r\n";
            QCOMPARE(rawStatusLine(server.port(), request + "\r\n"), status);
        } else if (flood == "payload") {
            const QByteArray length = QByteArray::number(qulonglong(StandIn::HttpServer::kMaxPayloadBytes + 1));
            QCOMPARE(rawStatusLine(server.port(), head + "Content-Length: " + length + "\r\n\r\n{"), status);
        } else if (flood == "body") {
            const QByteArray prompt(3 * StandIn::HttpServer::kRecordedBodyBytes, 'a');
            const QByteArray body = chatBody(QString::fromLatin1(prompt));
            QCOMPARE(rawStatusLine(server.port(),
                                   head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body),
                     status);
            QCOMPARE(server.requests().last().bodySize, qint64(body.size()));
            QCOMPARE(server.requests().last().body, body.left(StandIn::HttpServer::kRecordedBodyBytes));
        } else {
            // Silent or half-sent connections, more than a small pool of workers has.
            for (int i = 0; i < StandIn::HttpServer::kMaxConnections / 2; ++i) {
                auto* socket = new QTcpSocket;
                socket->connectToHost(QHostAddress::LocalHost, quint16(server.port()));
                QVERIFY(socket->waitForConnected(2000));
                if (i % 2)
                    socket->write("GET /files/x HTTP/1.1\r\nHost: x\r\n");
                socket->flush();
                idle << socket;
            }
        }
        QElapsedTimer timer;
        timer.start();
        const Answer a = send(server.baseUrl() + "/v1/chat/completions", chatBody("你好"));
        QCOMPARE(a.status, 200);
        QVERIFY2(timer.elapsed() < (StandIn::HttpServer::kReadTimeoutSeconds + 2) * 1000,
                 qPrintable(QString::number(timer.elapsed())));
        qDeleteAll(idle);
    }
};

MB_TEST_MAIN(StandInServerTest)
#include "StandInServerTest.moc"
