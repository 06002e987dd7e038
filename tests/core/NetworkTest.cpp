#include "core/Network.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <sys/resource.h>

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

// Answers one request, whatever it asks for, with a gzip body of a few megabytes that unpacks to
// `unpackedBytes` of zeros: one literal, then matches of 258 bytes at distance 1 in fixed Huffman codes
// (13 bits each), so the bomb is built without ever holding what it unpacks to. It serves from a thread
// of its own, so it can send the whole body while the test's thread is busy, as a program's can be.
class GzipBombServer : public QThread
{
public:
    explicit GzipBombServer(qint64 unpackedBytes)
    {
        m_body = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
        Bits bits{m_body};
        bits.put(1, 1);          // the last block
        bits.put(1, 2);          // fixed Huffman codes
        bits.code(0x30, 8);      // the literal 0
        for (qint64 left = unpackedBytes - 1; left >= 258; left -= 258) {
            bits.code(0xc5, 8);  // length 258
            bits.code(0, 5);     // distance 1
        }
        bits.code(0, 7);         // the end of the block
        bits.flush();
        start();
        m_listening.acquire();
    }
    ~GzipBombServer() override { wait(); }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/bomb").arg(m_port); }
    qint64 size() const { return m_body.size(); }
    bool connected() const { return m_connected; }
    // Blocks until the whole body has left and the connection is closed.
    bool waitUntilSent() { return m_sent.tryAcquire(1, 10'000); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_listening.release();
        if (!server.waitForNewConnection(10'000))
            return;
        QTcpSocket* socket = server.nextPendingConnection();
        m_connected = true;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                      "Connection: close\r\n\r\n");
        socket->write(m_body);
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(10'000)) {
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(10'000);
        m_sent.release();
    }

private:
    struct Bits
    {
        QByteArray& out;
        quint32 pending = 0;
        int count = 0;
        void put(quint32 value, int width)
        {
            pending |= value << count;
            for (count += width; count >= 8; count -= 8, pending >>= 8)
                out.append(char(pending & 0xff));
        }
        // Huffman codes go most significant bit first.
        void code(quint32 value, int width)
        {
            for (int i = width - 1; i >= 0; --i)
                put((value >> i) & 1, 1);
        }
        void flush()
        {
            if (count > 0)
                out.append(char(pending & 0xff));
        }
    };

    QByteArray m_body;
    quint16 m_port = 0;
    std::atomic<bool> m_connected{false};
    QSemaphore m_listening;
    QSemaphore m_sent;
};

// The most memory this process has held so far.
qint64 peakMemoryBytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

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
    // First, while the process has held little: a reply of a few megabytes that unpacks to 1 GiB may
    // not take more memory than its cap and a margin, and it fails at the cap.
    void compressedReplyIsNotUnpackedPastTheCap()
    {
        Test::TestProfile profile;
        GzipBombServer server(qint64(1024) * 1024 * 1024);
        QVERIFY(server.size() < 8 * 1024 * 1024);
        const qint64 before = peakMemoryBytes();
        QNetworkReply* reply = Core::Network::get(QNetworkRequest(QUrl(server.url())), kCap);
        QTRY_VERIFY(server.connected());
        // The GUI thread is busy while the whole reply arrives: nothing it does can stop what comes.
        QVERIFY(server.waitUntilSent());
        const qint64 grown = peakMemoryBytes() - before;
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(Core::Network::failureText(reply), QString("the body passed the cap of %1 bytes").arg(kCap));
        delete reply;
        QVERIFY2(grown < 32 * 1024 * 1024, qPrintable(QString::number(grown)));
    }

    void cappedBodies_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<bool>("aborted");
        // The stand-in announces their length, which aborts what passes the cap before the body comes.
        QTest::newRow("small") << qint64(1000) << false << false;
        QTest::newRow("exactly the cap") << kCap << false << false;
        QTest::newRow("one byte over") << kCap + 1 << false << true;
        QTest::newRow("far over") << qint64(64) * 1024 * 1024 << false << true;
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
