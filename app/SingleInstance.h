#pragma once

#include <QHash>
#include <QObject>
#include <QSharedMemory>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One instance per user: the first start holds a marker segment and listens on a local socket; a
// second start hands its request ("ADD_APP:<path>" or "ACTIVATE") to the first and exits.
class SingleInstance
{
public:
    SingleInstance();

    // Takes the marker. False when another instance holds it. A marker left by an instance that
    // died without releasing it is cleared first.
    bool claim();
    // Releases the marker (the process is ending).
    void release();
    // The second start's side: hands the request to the running instance, waiting at most
    // 300 ms to connect and 300 ms for the bytes to leave. Silent either way.
    static void handOver(const QString& addAppPath);
    // The first start's side: a server reachable by this user only, never deleted. Null when it
    // cannot listen after one retry.
    static QLocalServer* listen();

    static QString segmentKey();
    static QString serverName();
    static QByteArray messageFor(const QString& addAppPath);

private:
    QSharedMemory m_segment;
};

// Reads the requests of second starts and passes them on as signals.
class AddAppIPC : public QObject
{
    Q_OBJECT
public:
    explicit AddAppIPC(QLocalServer* server);

    // One message per connection; larger ones are dropped.
    static constexpr int kMaxMessageBytes = 64 * 1024;

    // Acts on one whole message.
    void handleMessage(const QByteArray& bytes);

signals:
    // A second start asked to add the program at `path` (never empty).
    void addAppRequested(const QString& path);
    // A second start without a request: every pet comes to the front.
    void activateRequested();

private slots:
    void onNewConnection();

private:
    void readMessage(QLocalSocket* socket);

    QLocalServer* m_server;
    QHash<QLocalSocket*, QByteArray> m_pending;
};
