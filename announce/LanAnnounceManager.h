#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace Core {

// The one LAN peer of the process: copies of the program on one network send each other short texts
// and pictures with captions, over the group that Platform::LanGroup stands for. Texts go in one
// datagram (three copies); every picture is offered for a TCP pull from this peer, and small ones also
// go in numbered parts (six passes, one datagram every 5 ms). Each foreign message comes out once, as
// lanAnnounceReceived. Peers are untrusted: what they send is checked and capped, and the memory,
// connections and pulls they can cause are bounded.
// Ages are measured on Core::Clock's monotonic milliseconds; the wire carries epoch milliseconds.
class LanAnnounceManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int CopiesGapMs = 30;          // text copies at 0, 30 and 60 ms
    static constexpr int OfferGapMs = 50;           // offer copies at 0, 50 and 100 ms
    static constexpr int PartPasses = 6;
    static constexpr int PumpMs = 5;
    static constexpr int HousekeepingMs = 1000;
    static constexpr int OwnIdsMax = 200;
    static constexpr int OwnIdsKept = 100;
    static constexpr int RecentMax = 60;
    static constexpr qint64 RecentAgeMs = 120'000;
    static constexpr qint64 SameTextMs = 5000;
    static constexpr qint64 PartialTimeoutMs = 45'000;
    static constexpr int PartialsKept = 10;
    static constexpr qint64 PartialBytesMax = 24 * 1024 * 1024;
    static constexpr qint64 ServedMs = 120'000;
    static constexpr qint64 PullDeadlineMs = 15'000;
    static constexpr int PullsMax = 3;
    static constexpr int QueuedOffersMax = 16;
    static constexpr qint64 PullBytesMax = 40 * 1024 * 1024;
    static constexpr int ServerConnectionsMax = 16;
    static constexpr qint64 RequestTimeoutMs = 5000;
    static constexpr int SocketBufferBytes = 4 * 1024 * 1024;
    // A flood from the group must not hold the GUI thread: the socket is read this many datagrams (or
    // milliseconds) a turn, and at most this many messages a window are shown, from one sender and from all.
    static constexpr int DatagramsPerTurn = 64;
    static constexpr qint64 TurnMs = 4;
    static constexpr qint64 RateWindowMs = 10'000;
    static constexpr int MessagesPerSender = 5;
    static constexpr int MessagesPerWindow = 20;
    static constexpr int SendersTracked = 256;
    // Every offer makes this peer connect to the address it came from, so offers count against the same
    // shares as messages; a sender whose pulls fail twice in a row is not pulled from for a while, the
    // wait doubling with each further failure up to the cap.
    static constexpr qint64 PullBackoffFirstMs = 1000;
    static constexpr qint64 PullBackoffMaxMs = 300'000;

    static LanAnnounceManager* instance();
    // The process has one, through instance(); tests make more to stand for other copies.
    explicit LanAnnounceManager(QObject* parent = nullptr);
    ~LanAnnounceManager() override;

    // Binds and joins the group once; later calls do nothing.
    void start();
    // Sends the first 200 characters of a text; nothing before start().
    void sendText(const QString& text);
    // Sends a picture (at most 20 MiB) with its caption; nothing before start().
    void sendImage(const QString& text, const QByteArray& image);

    // What is held at the moment, for the log and the tests.
    int partialCount() const { return int(m_partials.size()); }
    qint64 partialBytes() const { return m_partialBytes; }
    int pullCount() const { return int(m_pulls.size()); }
    int serverConnectionCount() const { return int(m_connections.size()); }
    int queuedDatagrams() const { return int(m_sendQueue.size()); }
    // Messages and picture offers dropped by the rate limit or a sender's back-off since start.
    qint64 droppedMessages() const { return m_droppedTotal; }
    bool housekeeping() const;
    quint16 serverPort() const;

signals:
    void lanAnnounceReceived(const QString& id, const QString& text, const QByteArray& image);

private:
    // Only whether a message had a picture matters here, so the picture itself is not kept.
    struct RecentMessage
    {
        QString id;
        QString text;
        bool hasImage = false;
        qint64 atMs = 0;
    };
    struct PartialImage
    {
        int total = 0;
        QMap<int, QByteArray> parts;
        QString text;
        qint64 lastPartMs = 0;
        qint64 bytes = 0;
    };
    struct ServedImage
    {
        QByteArray image;
        QString text;
        qint64 expiresMs = 0;
    };
    struct PullJob
    {
        QString msgid;
        QHostAddress sender;
        int stage = 0;
        QByteArray buffer;
        qint64 imageSize = 0;
        int textLen = 0;
        int headerLen = 0;
        qint64 deadlineMs = 0;
    };
    // An offer that could not be pulled at once (its sender busy or the budget spent), pulled when a
    // pull ends and it fits.
    struct QueuedOffer
    {
        QHostAddress sender;
        quint16 port = 0;
        QString id;
        qint64 size = 0;
        qint64 queuedMs = 0;
    };
    // A connection to this peer's picture server: its request line, then the reply fed out in slices.
    struct ServerConnection
    {
        QByteArray request;
        qint64 openedMs = 0;
        bool answered = false;
        QByteArray image;
        qint64 sent = 0;
    };

    friend class Core::Singleton<LanAnnounceManager>;

    void sendLater(const QByteArray& datagram, int copies, int gapMs);
    void addOwnId(const QString& id);
    void onDatagram();
    void receiveText(const QByteArray& datagram, const QHostAddress& sender);
    void startWindowWhenDue(qint64 now);
    bool admit(const QHostAddress& sender, qint64 now);
    void countDropped(int& counter, qint64 now);
    void logDropped();
    void pruneRecent(qint64 now);
    bool isDuplicate(const QString& id, const QString& text, const QByteArray& image, qint64 now) const;
    bool isRecent(const QString& id) const;
    void remember(const QString& id, const QString& text, const QByteArray& image, qint64 now);
    void wakeHousekeeping();
    void onHousekeepingTick();

    // Pictures in parts.
    void pumpQueue();
    void receivePart(const QByteArray& datagram, const QHostAddress& sender);
    void reassemblePart(const QString& id, int total, int index, const QByteArray& payload, const QHostAddress& sender);
    void sweepPartials(qint64 now);
    void makeRoomForPart(const QString& keep, qint64 bytes);
    void dropPartial(QMap<QString, PartialImage>::iterator it);

    // Pictures pulled over TCP.
    void startTcpServer(const QString& id, const QString& text, const QByteArray& image);
    void onNewConnection();
    void readRequest(QTcpSocket* socket);
    void serveRequest(QTcpSocket* socket, const QString& id);
    void feedReply(QTcpSocket* socket);
    void closeConnection(QTcpSocket* socket);
    void sweepConnections(qint64 now);
    void sweepServed(qint64 now);
    void receiveOffer(const QByteArray& datagram, const QHostAddress& sender);
    bool mayPull(const QHostAddress& sender, qint64 size) const;
    bool backingOff(const QHostAddress& sender, qint64 now) const;
    void notePullOutcome(const QHostAddress& sender, bool ok, qint64 now);
    bool isQueued(const QString& id) const;
    void startQueuedPulls();
    qint64 pullBytesInFlight() const;
    void startPull(const QHostAddress& address, quint16 port, const QString& id, qint64 size);
    void onPullReadyRead(QTcpSocket* socket);
    void onPullError(QTcpSocket* socket);
    void finishPull(QTcpSocket* socket, bool ok);
    void deliverPull(PullJob job);
    void checkPullTimeouts(qint64 now);

    QUdpSocket* m_udp = nullptr;
    qint64 m_rateWindowStartMs = 0;
    int m_windowMessages = 0;
    QHash<QString, int> m_senderMessages;
    int m_windowDropped = 0;
    int m_windowOffersBackedOff = 0;   // offers dropped in the window while their sender backs off
    qint64 m_droppedTotal = 0;
    QList<RecentMessage> m_recent;
    QStringList m_ownIds;
    QMap<QString, PartialImage> m_partials;
    qint64 m_partialBytes = 0;
    QTimer* m_pumpTimer = nullptr;
    QList<QByteArray> m_sendQueue;
    QTcpServer* m_tcpServer = nullptr;
    QMap<QString, ServedImage> m_served;
    QHash<QTcpSocket*, ServerConnection> m_connections;
    QHash<QTcpSocket*, PullJob> m_pulls;
    QSet<QString> m_pulling;
    QList<QueuedOffer> m_queuedOffers;
    struct PullBackoff
    {
        int failures = 0;   // in a row
        qint64 untilMs = 0;
    };
    QHash<QString, PullBackoff> m_pullBackoff;
    QTimer* m_housekeepingTimer = nullptr;
};

} // namespace Core
