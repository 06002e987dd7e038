#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One instance per profile: the first start holds a lock and listens on a local socket; a second
// start hands its request ("ADD_APP:<path>" or "ACTIVATE") to the first and exits. Both live in the
// user's runtime folder and are named after the per-user config folder, so the temporary folder a
// start happens to see makes no difference.
class SingleInstance
{
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock. False when another instance of this profile holds it. The kernel drops the
    // lock with the process, so a crashed instance leaves nothing that blocks a later start.
    bool claim();
    // Releases the lock (the process is ending).
    void release();
    // The second start's side: hands the request to the running instance, waiting at most
    // 300 ms to connect and 300 ms for the bytes to leave. Silent either way.
    static void handOver(const QString& addAppPath);
    // The first start's side: a server reachable by this user only, never deleted. Null when it
    // cannot listen after one retry.
    static QLocalServer* listen();

    // XDG_RUNTIME_DIR when it is a folder of this user's alone, else the folder "run" (0700) in
    // the config folder. Empty when neither is this user's.
    static QString channelFolder();
    static QString lockPath();
    // The socket in the channel folder; past the length a socket's path may have, the same socket
    // reached through a handle of this process on the folder.
    static QString serverName();
    static QByteArray messageFor(const QString& addAppPath);

private:
    int m_fd = -1;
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
