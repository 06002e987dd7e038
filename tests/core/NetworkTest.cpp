#include "core/Network.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 kCap = 64 * 1024;

// Answers every request with a body of no announced length that keeps coming until the client
// goes away, so only a cap that aborts while reading ends the reply; `chunk` bytes every
// `intervalMs`, so a small chunk drips a body that stays under the cap for as long as one waits.
class EndlessBodyServer : public QObject
{
public:
    explicit EndlessBodyServer(int chunk = kChunk, int intervalMs = 2)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this, chunk, intervalMs] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            auto* pump = new QTimer(socket);
            connect(pump, &QTimer::timeout, socket, [this, socket, chunk] {
                if (socket->bytesToWrite() < chunk)
                    m_sent += socket->write(QByteArray(chunk, 'x'));
            });
            pump->start(intervalMs);
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/stream").arg(m_server.serverPort()); }
    qint64 sent() const { return m_sent; }

private:
    static constexpr int kChunk = 8 * 1024;
    QTcpServer m_server;
    qint64 m_sent = 0;
};

struct Outcome
{
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    qint64 bodySize = -1;
    QString failure;
};

Outcome fetch(const QString& url, int timeoutMs = Core::Network::kDefaultTimeoutMs)
{
    QNetworkReply* reply = Core::Network::get(QNetworkRequest(QUrl(url)), kCap, timeoutMs);
    Outcome outcome;
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        outcome.finished = true;
        outcome.error = reply->error();
        outcome.failure = Core::Network::failureText(reply);
        outcome.bodySize = reply->readAll().size();
        reply->deleteLater();
    });
    outcome.finished = QTest::qWaitFor([&] { return outcome.finished; }, 5000);
    return outcome;
}

} // namespace

class NetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void cappedBodies_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<bool>("aborted");
        // The stand-in gzips these, so Qt hands over the unpacked body with no announced length: the
        // cap counts the unpacked bytes while they arrive (64 MiB of blanks travel as a few KiB).
        QTest::newRow("small") << qint64(1000) << false << false;
        QTest::newRow("exactly the cap") << kCap << false << false;
        QTest::newRow("one byte over") << kCap + 1 << false << true;
        QTest::newRow("far over, small on the wire") << qint64(64) * 1024 * 1024 << false << true;
        // Sent unpacked with its length announced, of which less than the cap arrives: only the
        // announced length can abort it.
        QTest::newRow("over announced, under sent") << kCap * 3 / 2 << true << true;
    }

    void cappedBodies()
    {
        QFETCH(qint64, size);
        QFETCH(bool, truncated);
        QFETCH(bool, aborted);
        Test::TestProfile profile;
        Test::StandInServer server;
        StandIn::Fault fault;
        fault.oversizeBytes = size;
        fault.truncate = truncated;
        server.setFault(QStringLiteral("/ping"), fault);
        const Outcome outcome = fetch(server.baseUrl() + QStringLiteral("/ping"));
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.error, aborted ? QNetworkReply::OperationCanceledError : QNetworkReply::NoError);
        QCOMPARE(outcome.bodySize, aborted ? 0 : size);
        if (aborted)
            QCOMPARE(outcome.failure, QString("the body passed the cap of %1 bytes").arg(kCap));
    }

    void bodyOfNoAnnouncedLengthIsAbortedAtTheCap()
    {
        EndlessBodyServer server;
        const Outcome outcome = fetch(server.url());
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.error, QNetworkReply::OperationCanceledError);
        QCOMPARE(outcome.failure, QString("the body passed the cap of %1 bytes").arg(kCap));
        QVERIFY(server.sent() > kCap);
        QVERIFY2(server.sent() < 16 * kCap, qPrintable(QString::number(server.sent())));
    }

    // Whatever the server does, the request ends by its time-out at the latest, holding little.
    void boundedInTime_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("endsByTimeOut");
        QTest::newRow("silent server") << "silent" << true;
        QTest::newRow("body dripping under the cap") << "drip" << true;
        QTest::newRow("endless body") << "endless" << false;
        QTest::newRow("oversized body") << "oversized" << false;
    }

    void boundedInTime()
    {
        QFETCH(QString, server);
        QFETCH(bool, endsByTimeOut);
        constexpr int kTimeOutMs = 800;
        Test::TestProfile profile;
        Test::StandInServer standIn;
        standIn.setDelay(QStringLiteral("/api/version"), 60'000);
        standIn.setOversized(QStringLiteral("/ping"), 256 * kCap);
        EndlessBodyServer endless;
        EndlessBodyServer drip(1, 20);
        const QString url = server == "silent"      ? standIn.baseUrl() + QStringLiteral("/api/version")
                            : server == "oversized" ? standIn.baseUrl() + QStringLiteral("/ping")
                            : server == "drip"      ? drip.url()
                                                    : endless.url();
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = fetch(url, kTimeOutMs);
        const qint64 elapsed = timer.elapsed();
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.error, QNetworkReply::OperationCanceledError);
        QCOMPARE(outcome.bodySize, qint64(0));
        QVERIFY2(elapsed < kTimeOutMs + 1000, qPrintable(QString::number(elapsed)));
        QCOMPARE(elapsed >= kTimeOutMs, endsByTimeOut);
        QVERIFY(drip.sent() < kCap);
        QVERIFY2(endless.sent() < 16 * kCap, qPrintable(QString::number(endless.sent())));
    }

    void oneManagerForTheProgram()
    {
        QNetworkAccessManager* shared = Core::Network::manager();
        QVERIFY(shared);
        QCOMPARE(Core::Network::manager(), shared);
        QCOMPARE(shared->thread(), qApp->thread());
    }
};

MB_TEST_MAIN(NetworkTest)
#include "NetworkTest.moc"
