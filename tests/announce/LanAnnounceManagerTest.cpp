#include "announce/LanAnnounceManager.h"
#include "announce/LanWire.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/LanGroup.h"
#include "tests/support/EventLoopProbe.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>

#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using Core::LanAnnounceManager;
namespace LanGroup = Platform::LanGroup;
namespace LanWire = Core::LanWire;

namespace {
// The housekeeping runs once a second of real time; the ages it checks come from the fake clock.
constexpr int TickWaitMs = 1300;

// True once the next housekeeping tick of `peer` has run; a loaded machine's tick may come late.
bool housekeepingTicked(const LanAnnounceManager& peer)
{
    for (QTimer* timer : peer.findChildren<QTimer*>()) {
        if (timer->interval() == LanAnnounceManager::HousekeepingMs) {
            QSignalSpy ticks(timer, &QTimer::timeout);
            return ticks.wait(2 * TickWaitMs);
        }
    }
    return false;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

QByteArray picture(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + i / 977) & 0xFF);
    return data;
}

// A copy of the program on the loopback group, at a port of its own.
struct Peer
{
    Peer()
        : port(freeUdpPort())
    {
        LanGroup::simSetBindPort(port);
        peer->start();
    }
    quint16 port;
    std::unique_ptr<LanAnnounceManager> peer = std::make_unique<LanAnnounceManager>();
    QSignalSpy received{peer.get(), &LanAnnounceManager::lanAnnounceReceived};
};

// A hand-made peer: sends crafted datagrams from its own address and collects what the group sends.
class RawPeer
{
public:
    explicit RawPeer(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost)) { m_socket.bind(address, 0); }
    quint16 port() const { return m_socket.localPort(); }
    void sendTo(quint16 port, const QByteArray& datagram)
    {
        m_socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
    }
    QList<QByteArray> received()
    {
        while (m_socket.hasPendingDatagrams()) {
            QByteArray datagram(int(m_socket.pendingDatagramSize()), Qt::Uninitialized);
            m_socket.readDatagram(datagram.data(), datagram.size());
            m_received.append(datagram);
        }
        return m_received;
    }
    QList<QByteArray> received(LanWire::Kind kind)
    {
        QList<QByteArray> wanted;
        for (const QByteArray& datagram : received()) {
            if (LanWire::kindOf(datagram) == kind)
                wanted.append(datagram);
        }
        return wanted;
    }

private:
    QUdpSocket m_socket;
    QList<QByteArray> m_received;
};

// A picture server of a hand-made peer: answers the request line with `reply`, or stays silent.
class PictureServer
{
public:
    explicit PictureServer(const QHostAddress& address, QByteArray reply = QByteArray())
        : m_reply(std::move(reply))
    {
        m_server.listen(address, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connections.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    requests += socket->readAll();
                    if (!m_reply.isEmpty() && requests.contains('\n')) {
                        socket->write(m_reply);
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    QList<QTcpSocket*> connections;
    QByteArray requests;

private:
    QTcpServer m_server;
    QByteArray m_reply;
};

QByteArray okReply(const QByteArray& caption, const QByteArray& image)
{
    return LanWire::replyHeader(image.size(), caption.size()) + caption + image;
}

class LogCatcher
{
public:
    LogCatcher()
    {
        m_previous = Logger::instance().setObserver([this](int, const QString& category, const QString& message) {
            if (category.startsWith(QLatin1String("Lan")))
                lines.append(category + QLatin1Char(' ') + message);
        });
    }
    ~LogCatcher() { Logger::instance().setObserver(m_previous); }
    int count(const QString& start) const
    {
        return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(start); }));
    }
    QStringList lines;

private:
    Logger::Observer m_previous;
};

// Floods `port` from its own thread with distinct texts from `senders` loopback addresses, as a host
// of the group could, until stopped; the GUI thread meanwhile runs as the program's would.
class TextFlood
{
public:
    TextFlood(quint16 port, int senders)
    {
        m_thread = std::thread([this, port, senders] {
            std::vector<int> sockets;
            for (int i = 0; i < senders; ++i) {
                const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
                sockaddr_in from{};
                from.sin_family = AF_INET;
                from.sin_addr.s_addr = htonl(0x7F000002u + quint32(i));
                ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
                sockets.push_back(fd);
            }
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            for (qint64 n = 0; !m_stop; ++n) {
                const QByteArray datagram =
                    LanWire::buildText(QStringLiteral("{flood-%1}").arg(n), 1, QStringLiteral("刷屏 %1").arg(n));
                if (::sendto(sockets[size_t(n % senders)], datagram.constData(), size_t(datagram.size()), 0,
                             reinterpret_cast<sockaddr*>(&to), sizeof to)
                    > 0)
                    ++m_sent;
                if (n % 64 == 63)
                    std::this_thread::yield();
            }
            for (int fd : sockets)
                ::close(fd);
        });
    }
    ~TextFlood() { stop(); }
    qint64 stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_sent;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

// Moves the calling thread, and the threads and sockets it makes from then on, into a network namespace
// of its own with only its loopback up, where this process may make one: a flood sent there reaches no
// other program on the machine. Elsewhere the flood stays on the shared loopback.
class PrivateNetwork
{
public:
    PrivateNetwork()
        : m_home(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        if (m_home < 0 || ::unshare(CLONE_NEWNET) != 0) {
            qInfo("no network namespace of its own here: the flood goes over the shared loopback");
            return;
        }
        m_private = true;
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
        ::ioctl(fd, SIOCSIFFLAGS, &request);
        ::close(fd);
    }
    ~PrivateNetwork()
    {
        if (m_private)
            ::setns(m_home, CLONE_NEWNET);
        if (m_home >= 0)
            ::close(m_home);
    }
    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;

private:
    int m_home;
    bool m_private = false;
};

QString textOf(const QSignalSpy& spy, int at)
{
    return spy.at(at).at(1).toString();
}

QByteArray imageOf(const QSignalSpy& spy, int at)
{
    return spy.at(at).at(2).toByteArray();
}
} // namespace

class LanAnnounceManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
    }
    void cleanup()
    {
        LanGroup::simSetGroupPorts({});
        m_clock.reset();
        m_profile.reset();
    }

    void ownTextComesBackAndIsDropped()
    {
        Peer a;
        RawPeer watcher;
        LanGroup::simSetGroupPorts({a.port, watcher.port()});
        a.peer->sendText(QStringLiteral("开会啦"));
        QTRY_COMPARE(watcher.received().size(), 3);
        const std::optional<LanWire::TextMessage> sent = LanWire::parseText(watcher.received().first());
        QCOMPARE(sent->text, QStringLiteral("开会啦"));
        QVERIFY(sent->id.startsWith(QLatin1Char('{')) && sent->id.size() == 38);
        QCOMPARE(watcher.received().at(1), watcher.received().at(2));
        // The sender hears nothing of its own in this spell.
        QTest::qWait(100);
        QCOMPARE(a.received.size(), 0);

        // A peer's copies of a foreign text make one message.
        const QByteArray datagram = LanWire::buildText(QStringLiteral("{foreign}"), 1, QStringLiteral("a|b"));
        for (int copy = 0; copy < 3; ++copy)
            watcher.sendTo(a.port, datagram);
        QTRY_COMPARE(a.received.size(), 1);
        // No second copy is delivered in this spell.
        QTest::qWait(100);
        QCOMPARE(a.received.size(), 1);
        QCOMPARE(a.received.at(0).at(0).toString(), QStringLiteral("{foreign}"));
        QCOMPARE(textOf(a.received, 0), QStringLiteral("a|b"));
        QVERIFY(imageOf(a.received, 0).isEmpty());
    }

    void sameTextFromTwoSenders_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("shown");
        QTest::newRow("4999 ms apart") << 4999 << 1;
        QTest::newRow("5000 ms apart") << 5000 << 2;
    }
    void sameTextFromTwoSenders()
    {
        QFETCH(int, gapMs);
        QFETCH(int, shown);
        Peer a;
        RawPeer one, two;
        one.sendTo(a.port, LanWire::buildText(QStringLiteral("one"), 1, QStringLiteral("同一句")));
        QTRY_COMPARE(a.received.size(), 1);
        m_clock->advanceMs(gapMs);
        two.sendTo(a.port, LanWire::buildText(QStringLiteral("two"), 1, QStringLiteral("同一句")));
        two.sendTo(a.port, LanWire::buildText(QStringLiteral("three"), 1, QStringLiteral("另一句")));
        QTRY_COMPARE(textOf(a.received, a.received.size() - 1), QStringLiteral("另一句"));
        QCOMPARE(a.received.size(), shown + 1);
    }

    void textFloodKeepsTheEventLoopTurningAndShowsAFew()
    {
        Peer a;
        LogCatcher log;
        constexpr int senders = 3;
        Test::EventLoopProbe probe;
        probe.start();
        TextFlood flood(a.port, senders);
        // The flood runs for a measured spell.
        QTest::qWait(1500);
        const qint64 sent = flood.stop();
        // What the socket still holds drains in turns.
        for (qint64 dropped = -1; dropped != a.peer->droppedMessages();) {
            dropped = a.peer->droppedMessages();
            // Until a turn drops nothing more.
            QTest::qWait(100);
        }
        probe.stop();

        QVERIFY2(probe.longestStepMs() < 200,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms of work").arg(probe.longestStepMs())));
        // Far more than a rate window lets through, also from a sender slowed by the sanitizers.
        QVERIFY2(sent > 10'000, qPrintable(QString::number(sent)));
        QCOMPARE(a.received.size(), senders * LanAnnounceManager::MessagesPerSender);
        QVERIFY(a.peer->droppedMessages() > 100);
        QCOMPARE(log.lines.filter("over the rate limit").size(), 0);

        // The next window shows messages again, and its first one tells what the last one dropped.
        m_clock->advanceMs(LanAnnounceManager::RateWindowMs);
        RawPeer late;
        late.sendTo(a.port, LanWire::buildText(QStringLiteral("{late}"), 1, QStringLiteral("晚到")));
        QTRY_COMPARE(a.received.size(), senders * LanAnnounceManager::MessagesPerSender + 1);
        QCOMPARE(log.count(QStringLiteral("LanAnnounce %1 LAN messages over the rate limit dropped")
                               .arg(a.peer->droppedMessages())),
                 1);
    }

    void recentMessagesAreForgotten()
    {
        Peer a;
        RawPeer sender;
        const auto send = [&](const QString& id) { sender.sendTo(a.port, LanWire::buildText(id, 1, id)); };
        send(QStringLiteral("old"));
        QTRY_COMPARE(a.received.size(), 1);
        m_clock->advanceMs(120'000);
        send(QStringLiteral("old"));
        send(QStringLiteral("marker1"));
        QTRY_COMPARE(a.received.size(), 2);
        m_clock->advanceMs(1);
        send(QStringLiteral("old"));
        QTRY_COMPARE(a.received.size(), 3);

        // Pushed out by 60 later messages, from senders and rate windows enough to let them all through.
        std::vector<std::unique_ptr<RawPeer>> others;
        for (int i = 0; i < 59; ++i) {
            if (i % LanAnnounceManager::MessagesPerWindow == 0) {
                QTRY_COMPARE(a.received.size(), 3 + i);
                m_clock->advanceMs(LanAnnounceManager::RateWindowMs);
            }
            if (i % LanAnnounceManager::MessagesPerSender == 0)
                others.push_back(std::make_unique<RawPeer>(loopback(10 + i)));
            const QString id = QStringLiteral("m%1").arg(i);
            others.back()->sendTo(a.port, LanWire::buildText(id, 1, id));
        }
        QTRY_COMPARE(a.received.size(), 3 + 59);
        m_clock->advanceMs(LanAnnounceManager::RateWindowMs);
        send(QStringLiteral("old"));
        send(QStringLiteral("marker2"));
        QTRY_COMPARE(textOf(a.received, a.received.size() - 1), QStringLiteral("marker2"));
        QCOMPARE(a.received.size(), 3 + 59 + 1);
        send(QStringLiteral("old"));
        QTRY_COMPARE(textOf(a.received, a.received.size() - 1), QStringLiteral("old"));
    }

    void switchedOffReceivesNothingButSends()
    {
        Peer a;
        RawPeer other;
        PictureServer server(QHostAddress(QHostAddress::LocalHost), okReply("c", "img"));
        LanGroup::simSetGroupPorts({a.port, other.port()});
        Core::ConfigManager::instance()->write(Core::Keys::lanAnnounceEnabled, false);
        other.sendTo(a.port, LanWire::buildText(QStringLiteral("t"), 1, QStringLiteral("hi")));
        for (const QByteArray& part : LanWire::buildParts(QStringLiteral("p"), 1, "c", picture(100)))
            other.sendTo(a.port, part);
        other.sendTo(a.port, LanWire::buildOffer(QStringLiteral("o"), server.port(), 3, 1));
        a.peer->sendText(QStringLiteral("still sent"));
        QTRY_COMPARE(other.received(LanWire::Kind::Text).size(), 3);
        // Nothing may be delivered in this spell.
        QTest::qWait(100);
        QCOMPARE(a.received.size(), 0);
        QCOMPARE(a.peer->partialCount(), 0);
        QCOMPARE(server.connections.size(), 0);

        Core::ConfigManager::instance()->write(Core::Keys::lanAnnounceEnabled, true);
        other.sendTo(a.port, LanWire::buildText(QStringLiteral("t"), 1, QStringLiteral("hi")));
        QTRY_COMPARE(a.received.size(), 1);
    }

    void sendingNeedsAStartedPeer()
    {
        LogCatcher log;
        RawPeer watcher;
        LanGroup::simSetGroupPorts({watcher.port()});
        LanAnnounceManager idle;
        idle.sendText(QStringLiteral("nobody hears"));
        idle.sendImage(QStringLiteral("nobody sees"), picture(100));
        // Without a group nothing may be sent in this spell.
        QTest::qWait(150);
        QVERIFY(watcher.received().isEmpty());
        QCOMPARE(idle.serverPort(), quint16(0));
        QCOMPARE(idle.queuedDatagrams(), 0);

        LanGroup::simSetBindPort(freeUdpPort());
        idle.start();
        idle.start();
        QCOMPARE(log.count(QStringLiteral("LanAnnounce listening on 127.0.0.1:")), 1);
        // 101 characters outside the Basic Multilingual Plane are 202 code units: 100 of them go out.
        QString emoji;
        for (int i = 0; i < 101; ++i)
            emoji += QString::fromUtf8("🐱");
        idle.sendText(emoji);
        QTRY_COMPARE(watcher.received().size(), 3);
        QCOMPARE(LanWire::parseText(watcher.received().first())->text, emoji.left(200));
        // Texts leave nothing to sweep, so no timer runs for them.
        QVERIFY(!idle.housekeeping());
    }

    void picturesGoInPartsOrByTcpOnly()
    {
        LogCatcher log;
        Peer a;
        RawPeer watcher;
        LanGroup::simSetGroupPorts({watcher.port()});
        a.peer->sendImage(QString(), picture(153'600));
        QCOMPARE(a.peer->queuedDatagrams(), 774);
        QCOMPARE(log.count(QStringLiteral("LanImg send msgid=")), 1);
        QVERIFY(log.lines.last().startsWith(QStringLiteral("LanImg send msgid={")));
        QVERIFY(log.lines.last().endsWith(QStringLiteral(" size=153600 total=129 retries=6 pumpMs=5")));
        QVERIFY(log.count(QStringLiteral("LanImgT tcp listening on ")) == 1);
        QTRY_COMPARE(watcher.received(LanWire::Kind::Offer).size(), 3);
        const std::optional<LanWire::Offer> offer = LanWire::parseOffer(watcher.received(LanWire::Kind::Offer).first());
        QCOMPARE(offer->size, 153'600);
        QCOMPARE(offer->port, a.peer->serverPort());

        const int queued = a.peer->queuedDatagrams();
        a.peer->sendImage(QString(), picture(153'601));
        QCOMPARE(a.peer->queuedDatagrams(), queued);
        QVERIFY(log.lines.last().startsWith(QStringLiteral("LanImgT send msgid={")));
        QVERIFY(log.lines.last().endsWith(QStringLiteral(" size=153601 tcp-only")));

        a.peer->sendImage(QString(), QByteArray(int(LanWire::MaxPictureBytes), 'p'));
        QVERIFY(log.lines.last().endsWith(QStringLiteral(" size=20971520 tcp-only")));
        const int lines = log.lines.size();
        a.peer->sendImage(QString(), QByteArray(int(LanWire::MaxPictureBytes) + 1, 'p'));
        a.peer->sendImage(QString(), QByteArray());
        QCOMPARE(log.lines.size(), lines);
        QTRY_COMPARE(watcher.received(LanWire::Kind::Offer).size(), 9);
        // The pump sends one part at a time.
        QTRY_VERIFY(a.peer->queuedDatagrams() < queued - 10);
        QVERIFY(watcher.received(LanWire::Kind::Part).size() < 200);
    }

    void partsReassembleOnceInAnyOrder()
    {
        LogCatcher log;
        Peer a;
        RawPeer sender;
        const QByteArray image = picture(20'000);
        const QString caption = QStringLiteral("小猫\n照片");
        const QList<QByteArray> parts = LanWire::buildParts(QStringLiteral("{pic}"), 1, LanWire::captionBytes(caption), image);
        std::mt19937 shuffle(7);
        for (int pass = 0; pass < 6; ++pass) {
            QList<QByteArray> order = parts;
            std::shuffle(order.begin(), order.end(), shuffle);
            for (const QByteArray& part : order)
                sender.sendTo(a.port, part);
            // Passes a little apart, as copies over the air come.
            QTest::qWait(5);
        }
        QTRY_COMPARE(a.received.size(), 1);
        // No second delivery follows in this spell.
        QTest::qWait(100);
        QCOMPARE(a.received.size(), 1);
        QCOMPARE(textOf(a.received, 0), caption);
        QCOMPARE(imageOf(a.received, 0), image);
        QCOMPARE(a.peer->partialCount(), 0);
        QCOMPARE(a.peer->partialBytes(), 0);
        QCOMPARE(log.count(QStringLiteral("LanImg reassembled msgid={pic} parts=%1 image=20000 text=\"小猫\\n照片\"")
                               .arg(parts.size())),
                 1);
    }

    void partialPicturesTimeOutAndMakeRoom()
    {
        LogCatcher log;
        Peer a;
        RawPeer sender;
        // Part 0 announcing more caption than it carries is never stored, so its picture never completes.
        // Its id carries a line break, which the log must not take as the end of a line.
        const QByteArray badFirst("LANA1I|bro\r\nken|1|2|0|\x00\x09" "abc", 27);
        sender.sendTo(a.port, badFirst);
        sender.sendTo(a.port, "LANA1I|bro\r\nken|1|2|1|" + picture(50));
        sender.sendTo(a.port, badFirst);
        QTRY_COMPARE(a.peer->partialBytes(), 50);
        m_clock->advanceMs(45'001);
        const auto partOf = [](const QString& id, int index) {
            return LanWire::buildParts(id, 1, QByteArray(), picture(2000)).at(index);
        };
        sender.sendTo(a.port, partOf(QStringLiteral("p0"), 0));
        QTRY_COMPARE(log.count(QStringLiteral("LanImg timeout msgid=bro\\r\\nken got=1/2")), 1);
        QCOMPARE(a.peer->partialCount(), 1);

        // Eleven pictures in reassembly: the next part evicts the one idle longest, without a line.
        for (int i = 1; i <= 10; ++i) {
            m_clock->advanceMs(1);
            sender.sendTo(a.port, partOf(QStringLiteral("p%1").arg(i), 0));
            QTRY_COMPARE(a.peer->partialCount(), i + 1);
        }
        m_clock->advanceMs(1);
        sender.sendTo(a.port, partOf(QStringLiteral("p11"), 0));
        // The part may not add a twelfth picture in this spell.
        QTest::qWait(50);
        QCOMPARE(a.peer->partialCount(), 11);
        // p0 went: its second part starts a new picture; p10 is still there and completes.
        sender.sendTo(a.port, partOf(QStringLiteral("p10"), 1));
        sender.sendTo(a.port, partOf(QStringLiteral("p0"), 1));
        QTRY_COMPARE(a.received.size(), 1);
        // No second delivery follows in this spell.
        QTest::qWait(50);
        QCOMPARE(a.received.size(), 1);
        QCOMPARE(a.received.at(0).at(0).toString(), QStringLiteral("p10"));
        QCOMPARE(imageOf(a.received, 0), picture(2000));
        QCOMPARE(log.count(QStringLiteral("LanImg timeout")), 1);
    }

    void partialBytesStayUnderTheirCap()
    {
        Peer a;
        RawPeer sender;
        const QByteArray payload = picture(LanWire::PartBytes);
        int sent = 0;
        for (int index = 1; index <= 2100; ++index) {
            for (int picture = 0; picture < 11; ++picture) {
                sender.sendTo(a.port, QStringLiteral("LANA1I|big%1|1|4800|%2|").arg(picture).arg(index).toUtf8() + payload);
                if (++sent % 40 == 0) {
                    // Lets the socket be read now and then during the flood.
                    QTest::qWait(1);
                    QVERIFY(a.peer->partialBytes() <= LanAnnounceManager::PartialBytesMax);
                }
            }
        }
        // The last datagrams are read in this spell.
        QTest::qWait(50);
        QVERIFY(a.peer->partialBytes() <= LanAnnounceManager::PartialBytesMax);
#ifndef __SANITIZE_ADDRESS__
        // Under the sanitizers the socket drops much of the burst before it is read, so only a plain
        // build presses the store against its cap.
        QVERIFY2(a.peer->partialBytes() > 20 * 1024 * 1024, qPrintable(QString::number(a.peer->partialBytes())));
#endif
        QVERIFY(a.peer->partialCount() <= 11);
        QCOMPARE(a.received.size(), 0);
    }

    void partsThatDisagreeOnTheirCountAreDropped()
    {
        Peer a;
        RawPeer sender;
        const QString id = QStringLiteral("{pic}");
        const QByteArray image = picture(3000);
        const QList<QByteArray> parts = LanWire::buildParts(id, 1, QByteArray(), image);
        QCOMPARE(parts.size(), 3);
        sender.sendTo(a.port, parts.at(0));
        QTRY_COMPARE(a.peer->partialCount(), 1);
        // A second part that says the picture has two: with part 0 it would look complete.
        sender.sendTo(a.port, LanWire::buildParts(id, 1, QByteArray(), picture(2000)).at(1));
        QTRY_COMPARE(a.peer->partialCount(), 0);
        QCOMPARE(a.peer->partialBytes(), 0);
        QCOMPARE(a.received.size(), 0);
        // The next pass of the right parts still makes the picture.
        for (const QByteArray& part : parts)
            sender.sendTo(a.port, part);
        QTRY_COMPARE(a.received.size(), 1);
        QCOMPARE(imageOf(a.received, 0), image);
    }

    void pulledCopyFirstDropsTheParts()
    {
        Peer a;
        RawPeer sender;
        const QByteArray image = picture(5000);
        PictureServer server(QHostAddress(QHostAddress::LocalHost), okReply(QByteArray(), image));
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{both}"), server.port(), image.size(), 1));
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{both}"), server.port(), image.size(), 1));
        QTRY_COMPARE(a.received.size(), 1);
        QCOMPARE(textOf(a.received, 0), QString());
        QCOMPARE(imageOf(a.received, 0), image);
        QCOMPARE(server.connections.size(), 1);
        for (const QByteArray& part : LanWire::buildParts(QStringLiteral("{both}"), 1, QByteArray(), image))
            sender.sendTo(a.port, part);
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{both}"), server.port(), image.size(), 1));
        // No second delivery follows in this spell.
        QTest::qWait(150);
        QCOMPARE(a.received.size(), 1);
        QCOMPARE(a.peer->partialCount(), 0);
        QCOMPARE(server.connections.size(), 1);
    }

    void twoReceiversPullOnePicture()
    {
        LogCatcher log;
        Peer a, b, c;
        LanGroup::simSetGroupPorts({a.port, b.port, c.port});
        const QByteArray image = picture(200'000);
        const QString caption = QString(201, QChar(0x732B)) + QStringLiteral("\r\nx");
        a.peer->sendImage(caption, image);
        QTRY_COMPARE(b.received.size(), 1);
        QTRY_COMPARE(c.received.size(), 1);
        for (const QSignalSpy* spy : {&b.received, &c.received}) {
            QCOMPARE(textOf(*spy, 0), QString::fromUtf8(LanWire::captionBytes(caption)));
            QCOMPARE(imageOf(*spy, 0), image);
        }
        QCOMPARE(a.received.size(), 0);
        // No second delivery follows in this spell.
        QTest::qWait(200);
        QCOMPARE(b.received.size(), 1);
        QCOMPARE(c.received.size(), 1);
        QCOMPARE(log.count(QStringLiteral("LanImgT served msgid=")), 2);
        QCOMPARE(log.count(QStringLiteral("LanImgT pulled msgid=")), 2);
        for (const QString& line : log.lines)
            QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));

        // A request that arrives in two segments is still one request.
        const QString id = b.received.at(0).at(0).toString();
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, a.peer->serverPort());
        QVERIFY(client.waitForConnected(2000));
        client.write(id.left(10).toUtf8());
        client.flush();
        // The id arrives in two pieces, as a slow peer's would.
        QTest::qWait(100);
        client.write(id.mid(10).toUtf8() + '\n');
        QByteArray reply;
        QTRY_VERIFY_WITH_TIMEOUT((reply += client.readAll(), reply.size() >= 200'000 + 500), 5000);
        const QByteArray captionBytes = LanWire::captionBytes(caption);
        QCOMPARE(reply, okReply(captionBytes, image));
    }

    void expiredPictureIsRefused()
    {
        Peer a, b;
        RawPeer relay;
        LanGroup::simSetGroupPorts({relay.port()});
        a.peer->sendImage(QStringLiteral("old"), picture(200'000));
        QTRY_COMPARE(relay.received(LanWire::Kind::Offer).size(), 3);
        m_clock->advanceMs(LanAnnounceManager::ServedMs + 1);

        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, a.peer->serverPort());
        client.write(LanWire::parseOffer(relay.received(LanWire::Kind::Offer).first())->id.toUtf8() + '\n');
        QByteArray reply;
        QTRY_COMPARE((reply += client.readAll(), reply), QByteArray("ERR\n"));
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);

        relay.sendTo(b.port, relay.received(LanWire::Kind::Offer).first());
        QTRY_COMPARE(b.peer->pullCount(), 1);
        QVERIFY(b.peer->housekeeping());
        QTRY_COMPARE(b.peer->pullCount(), 0);
        // Nothing may be delivered in this spell.
        QTest::qWait(100);
        QCOMPARE(b.received.size(), 0);
        // With nothing served, pulled or connected any more, the housekeeping rests.
        QTRY_VERIFY_WITH_TIMEOUT(!a.peer->housekeeping() && !b.peer->housekeeping(), 2 * TickWaitMs);
    }

    void pullsEndAfterFifteenSilentSeconds()
    {
        LogCatcher log;
        Peer a;
        RawPeer silentSender(loopback(2)), slowSender(loopback(3));
        PictureServer silent(loopback(2)), slow(loopback(3));
        silentSender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{silent}"), silent.port(), 2, 1));
        slowSender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{slow}"), slow.port(), 2, 1));
        QTRY_COMPARE(silent.requests, QByteArray("{silent}\n"));
        QTRY_COMPARE(slow.requests, QByteArray("{slow}\n"));
        QCOMPARE(a.peer->pullCount(), 2);
        QCOMPARE(log.count(QStringLiteral("LanImgT pull 127.0.0.2:%1 msgid={silent} size=2").arg(silent.port())), 1);

        QTcpSocket* drip = slow.connections.first();
        drip->write("OK 2 0\n");
        // The drip's line is read before the clock moves.
        QTest::qWait(100);
        m_clock->advanceMs(14'999);
        // Housekeeping runs on the real timer: a tick with the fake clock one ms short.
        QVERIFY(housekeepingTicked(*a.peer));
        QCOMPARE(log.count(QStringLiteral("LanImgT pull timeout")), 0);
        drip->write("a");
        // The drip's byte is read before the clock moves.
        QTest::qWait(100);
        m_clock->advanceMs(2);
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("LanImgT pull timeout msgid={silent}")), 1, TickWaitMs);
        QCOMPARE(a.peer->pullCount(), 1);
        m_clock->advanceMs(14'990);
        // Housekeeping runs on the real timer: a tick while the slow pull is within its time.
        QVERIFY(housekeepingTicked(*a.peer));
        QCOMPARE(a.peer->pullCount(), 1);
        drip->write("b");
        QTRY_COMPARE(a.received.size(), 1);
        QCOMPARE(imageOf(a.received, 0), QByteArray("ab"));
        QCOMPARE(log.count(QStringLiteral("LanImgT pull timeout")), 1);
    }

    void badRepliesFailThePull_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("ERR") << QByteArray("ERR\n");
        QTest::newRow("size past 20 MiB") << QByteArray("OK 20971521 0\n");
        QTest::newRow("header without newline") << QByteArray(257, 'h');
        QTest::newRow("closed before the body ends") << QByteArray("OK 10 0\nabc");
    }
    void badRepliesFailThePull()
    {
        QFETCH(QByteArray, reply);
        Peer a;
        RawPeer sender;
        PictureServer server(QHostAddress(QHostAddress::LocalHost), reply);
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{bad}"), server.port(), 10, 1));
        QTRY_COMPARE(server.connections.size(), 1);
        QTRY_COMPARE(a.peer->pullCount(), 0);
        // Nothing may be delivered in this spell.
        QTest::qWait(50);
        QCOMPARE(a.received.size(), 0);
        // A failed pull leaves room for the next copy of the offer.
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{bad}"), server.port(), 10, 1));
        QTRY_COMPARE(server.connections.size(), 2);
    }

    void offersFromOneSenderStartOnePull()
    {
        Peer a;
        RawPeer sender;
        PictureServer server(QHostAddress(QHostAddress::LocalHost));
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("own port"), 0, 10, 1));
        sender.sendTo(a.port, "LANA1T|low|1023|10|1|");
        sender.sendTo(a.port, QStringLiteral("LANA1T|empty|%1|0|1|").arg(server.port()).toUtf8());
        sender.sendTo(a.port, QStringLiteral("LANA1T|huge|%1|20971521|1|").arg(server.port()).toUtf8());
        // None of these offers may start a pull in this spell.
        QTest::qWait(100);
        QCOMPARE(a.peer->pullCount(), 0);
        for (int i = 0; i < 100; ++i)
            sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{o%1}").arg(i), server.port(), 1000, 1));
        QTRY_COMPARE(server.connections.size(), 1);
        // No second connection follows in this spell.
        QTest::qWait(200);
        QCOMPARE(server.connections.size(), 1);
        QCOMPARE(a.peer->pullCount(), 1);
    }

    // A host of the group sending distinct offers as fast as it can: its share of the window is pulled,
    // the rest is dropped and told in one line when the window ends.
    void offerFloodFromOneSenderPullsItsShare()
    {
        PrivateNetwork network;
        LogCatcher log;
        Peer a;
        RawPeer sender(loopback(2));
        PictureServer server(loopback(2), okReply("x", picture(10)));
        constexpr int Offers = 300;
        for (int i = 0; i < Offers; ++i)
            sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{f%1}").arg(i), server.port(), 10, 1));
        QTRY_COMPARE(a.peer->droppedMessages(), qint64(Offers - LanAnnounceManager::MessagesPerSender));
        QTRY_COMPARE(a.received.size(), LanAnnounceManager::MessagesPerSender);
        QCOMPARE(server.connections.size(), LanAnnounceManager::MessagesPerSender);
        QCOMPARE(log.count(QStringLiteral("LanImgT pull ")), LanAnnounceManager::MessagesPerSender);

        m_clock->advanceMs(LanAnnounceManager::RateWindowMs);
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{next window}"), server.port(), 10, 1));
        QTRY_COMPARE(a.received.size(), LanAnnounceManager::MessagesPerSender + 1);
        QCOMPARE(log.count(QStringLiteral("LanAnnounce %1 LAN messages over the rate limit dropped in 10 s")
                               .arg(Offers - LanAnnounceManager::MessagesPerSender)),
                 1);
    }

    // A sender whose picture server fails every pull (or a forged sender with none) is tried once more
    // at once, then after a wait that doubles up to its cap; the offers meanwhile are dropped.
    void failingPullsBackTheirSenderOff()
    {
        PrivateNetwork network;
        LogCatcher log;
        Peer a;
        RawPeer sender(loopback(2));
        PictureServer server(loopback(2), "ERR\n");
        int offers = 0;
        const auto offer = [&] {
            sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{b%1}").arg(offers++), server.port(), 10, 1));
        };
        offer();
        QTRY_COMPARE(server.connections.size(), 1);
        QTRY_COMPARE(a.peer->pullCount(), 0);
        qint64 dropped = 0;
        for (int failures = 2; failures <= 12; ++failures) {
            offer();
            QTRY_COMPARE(server.connections.size(), failures);
            QTRY_COMPARE(a.peer->pullCount(), 0);
            const qint64 wait = qMin(LanAnnounceManager::PullBackoffFirstMs << (failures - 2),
                                     LanAnnounceManager::PullBackoffMaxMs);
            m_clock->advanceMs(wait - 1);
            offer();
            ++dropped;
            QTRY_COMPARE(a.peer->droppedMessages(), dropped);
            m_clock->advanceMs(1);
        }
        QCOMPARE(server.connections.size(), 12);
        QVERIFY(log.count(QStringLiteral("LanAnnounce 1 LAN picture offers dropped in 10 s while their senders' pulls kept failing")) >= 1);
    }

    void offersOfOneSenderArePulledInTurn()
    {
        Peer a;
        RawPeer sender;
        PictureServer server(QHostAddress(QHostAddress::LocalHost));
        const QByteArray first = picture(200'000);
        const QByteArray second = picture(160'000);
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{first}"), server.port(), first.size(), 1));
        sender.sendTo(a.port, LanWire::buildOffer(QStringLiteral("{second}"), server.port(), second.size(), 1));
        QTRY_COMPARE(server.requests, QByteArray("{first}\n"));
        // The second offer waits for the first: no second connection in this spell.
        QTest::qWait(100);
        QCOMPARE(server.connections.size(), 1);

        server.connections.at(0)->write(okReply("a", first));
        server.connections.at(0)->disconnectFromHost();
        QTRY_COMPARE(server.connections.size(), 2);
        QTRY_COMPARE(server.requests, QByteArray("{first}\n{second}\n"));
        server.connections.at(1)->write(okReply("b", second));
        server.connections.at(1)->disconnectFromHost();
        QTRY_COMPARE(a.received.size(), 2);
        QCOMPARE(textOf(a.received, 0), QStringLiteral("a"));
        QCOMPARE(imageOf(a.received, 0), first);
        QCOMPARE(textOf(a.received, 1), QStringLiteral("b"));
        QCOMPARE(imageOf(a.received, 1), second);
        QCOMPARE(a.peer->pullCount(), 0);
    }

    void offersFromManyAddressesStartAFew_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("pulls");
        QTest::newRow("small pictures: 3 at once") << qint64(1000) << 3;
        QTest::newRow("20 MiB pictures: 40 MiB at once") << LanWire::MaxPictureBytes << 2;
    }
    void offersFromManyAddressesStartAFew()
    {
        QFETCH(qint64, size);
        QFETCH(int, pulls);
        Peer a;
        std::vector<std::unique_ptr<RawPeer>> senders;
        std::vector<std::unique_ptr<PictureServer>> servers;
        for (int i = 0; i < 20; ++i) {
            senders.push_back(std::make_unique<RawPeer>(loopback(2 + i)));
            servers.push_back(std::make_unique<PictureServer>(loopback(2 + i)));
            senders.back()->sendTo(a.port, LanWire::buildOffer(QStringLiteral("{m%1}").arg(i), servers.back()->port(), size, 1));
        }
        const auto connections = [&] {
            int count = 0;
            for (const auto& server : servers)
                count += int(server->connections.size());
            return count;
        };
        QTRY_COMPARE(connections(), pulls);
        // No further pull follows in this spell.
        QTest::qWait(200);
        QCOMPARE(connections(), pulls);
        QCOMPARE(a.peer->pullCount(), pulls);
    }

    void idleConnectionsAreClosed()
    {
        Peer a;
        a.peer->sendImage(QString(), picture(10));
        QVERIFY(a.peer->serverPort() != 0);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 50; ++i) {
            clients.push_back(std::make_unique<QTcpSocket>());
            clients.back()->connectToHost(QHostAddress::LocalHost, a.peer->serverPort());
        }
        const auto closed = [&] {
            return int(std::count_if(clients.cbegin(), clients.cend(), [](const auto& c) {
                return c->state() == QAbstractSocket::UnconnectedState;
            }));
        };
        QTRY_COMPARE(a.peer->serverConnectionCount(), LanAnnounceManager::ServerConnectionsMax);
        QTRY_COMPARE(closed(), 50 - LanAnnounceManager::ServerConnectionsMax);
        m_clock->advanceMs(LanAnnounceManager::RequestTimeoutMs - 1);
        // Housekeeping runs on the real timer: a tick with the fake clock one ms short.
        QVERIFY(housekeepingTicked(*a.peer));
        QCOMPARE(a.peer->serverConnectionCount(), LanAnnounceManager::ServerConnectionsMax);
        m_clock->advanceMs(1);
        QTRY_COMPARE_WITH_TIMEOUT(a.peer->serverConnectionCount(), 0, TickWaitMs + 500);
        QTRY_COMPARE(closed(), 50);
    }

private:
    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
};

MB_TEST_MAIN(LanAnnounceManagerTest)
#include "LanAnnounceManagerTest.moc"
