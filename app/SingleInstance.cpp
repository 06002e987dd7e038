#include "app/SingleInstance.h"

#include "core/Logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QString& kCategory = LogCategory::AddAppIpc;
constexpr int kWaitMs = 300;

bool ownedByUser(const struct stat& info)
{
    return info.st_uid == getuid();
}

// A real folder (no link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && QDir::isAbsolutePath(path)
           && lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && ownedByUser(info) && (info.st_mode & 077) == 0;
}

// The config folder with every link resolved, also before the folder exists: starts through a
// linked and a plain path to one profile then agree on the names.
QString canonicalProfile()
{
    QString path = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QString missing;
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        missing = QLatin1Char('/') + QFileInfo(path).fileName() + missing;
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return (canonical.isEmpty() ? path : canonical) + missing;
}

// "/mossbell-" and the start of the profile's digest: the name of the lock and the socket.
QString channelName()
{
    const QByteArray digest = QCryptographicHash::hash(canonicalProfile().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("/mossbell-") + QString::fromLatin1(digest.toHex().left(16));
}

QString channelBase()
{
    const QString folder = SingleInstance::channelFolder();
    return folder.isEmpty() ? QString() : folder + channelName();
}

// A socket's path holds at most this many bytes (the address keeps a terminating zero).
constexpr int kMaxSocketPath = int(sizeof(sockaddr_un::sun_path)) - 1;

// The private folder as this process reaches it through a handle of its own, "/proc/self/fd/N": a path
// short enough for a socket however deep the folder lies. The handle stays open for the process, as a
// server listening through it needs it until it closes; one is opened again only when the folder at the
// path is no longer the one it holds. Empty when the folder cannot be opened as private and ours.
QString folderHandle(const QString& folder)
{
    static QHash<QString, int> handles;
    struct stat atPath {};
    if (lstat(QFile::encodeName(folder).constData(), &atPath) != 0)
        return {};
    int fd = handles.value(folder, -1);
    struct stat held {};
    if (fd < 0 || fstat(fd, &held) != 0 || held.st_dev != atPath.st_dev || held.st_ino != atPath.st_ino) {
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || fstat(fd, &held) != 0 || !ownedByUser(held) || (held.st_mode & 077) != 0) {
            if (fd >= 0)
                ::close(fd);
            return {};
        }
        handles.insert(folder, fd);
    }
    const QString handle = QStringLiteral("/proc/self/fd/%1").arg(fd);
    return QFileInfo(handle).isDir() ? handle : QString();
}

// Clears a name in the private folder, whatever stands there: a link, a file or a folder.
void clearEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        ::unlink(QFile::encodeName(path).constData());
}

int openLockFile(const QByteArray& path)
{
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}
} // namespace

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::channelFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (config.isEmpty())
        return {};
    const QString fallback = config + QStringLiteral("/run");
    if (!QFileInfo::exists(fallback) && QDir().mkpath(config))
        ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    if (isPrivateFolder(fallback))
        return fallback;
    logWarning(kCategory, QStringLiteral("no private runtime folder: ") + fallback);
    return {};
}

QString SingleInstance::lockPath()
{
    const QString base = channelBase();
    return base.isEmpty() ? QString() : base + QStringLiteral(".lock");
}

QString SingleInstance::serverName()
{
    const QString folder = channelFolder();
    if (folder.isEmpty())
        return {};
    const QString name = channelName() + QStringLiteral(".socket");
    if (QFile::encodeName(folder + name).size() <= kMaxSocketPath)
        return folder + name;
    const QString handle = folderHandle(folder);
    if (handle.isEmpty()) {
        logWarning(kCategory, QStringLiteral("no short way to the runtime folder: ") + folder);
        return {};
    }
    return handle + name;
}

bool SingleInstance::claim()
{
    const QString path = lockPath();
    // Without a folder of our own there is nothing to coordinate through: run rather than refuse.
    if (path.isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    int fd = openLockFile(name);
    struct stat info {};
    // A link, a folder or a file of another user in the private folder is removed and made anew.
    if ((fd < 0 && (errno == ELOOP || errno == EISDIR)) || (fd >= 0 && (fstat(fd, &info) != 0 || !ownedByUser(info)))) {
        if (fd >= 0)
            ::close(fd);
        clearEntry(path);
        fd = openLockFile(name);
    }
    if (fd < 0) {
        logWarning(kCategory, QStringLiteral("cannot open the lock ") + path + QStringLiteral(": ")
                                  + QString::fromLocal8Bit(strerror(errno)));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    release();
    m_fd = fd;
    return true;
}

void SingleInstance::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

QByteArray SingleInstance::messageFor(const QString& addAppPath)
{
    return addAppPath.isEmpty() ? QByteArrayLiteral("ACTIVATE")
                                : (QStringLiteral("ADD_APP:") + addAppPath).toUtf8();
}

void SingleInstance::handOver(const QString& addAppPath)
{
    const QString name = serverName();
    struct stat info {};
    // Only a socket of this user gets the request.
    if (name.isEmpty() || lstat(QFile::encodeName(name).constData(), &info) != 0 || !S_ISSOCK(info.st_mode)
        || !ownedByUser(info))
        return;
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (socket.waitForConnected(kWaitMs)) {
        socket.write(messageFor(addAppPath));
        socket.waitForBytesWritten(kWaitMs);
    }
    socket.close();
}

QLocalServer* SingleInstance::listen()
{
    const QString name = serverName();
    if (name.isEmpty())
        return nullptr;
    auto* server = new QLocalServer;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Whatever holds the name in the private folder is stale or planted: the lock holder owns it.
    clearEntry(name);
    if (server->listen(name) || server->listen(name))
        return server;
    logWarning(kCategory, QStringLiteral("cannot listen: ") + server->errorString());
    delete server;
    return nullptr;
}

AddAppIPC::AddAppIPC(QLocalServer* server)
    : QObject(server)
    , m_server(server)
{
    connect(server, &QLocalServer::newConnection, this, &AddAppIPC::onNewConnection);
}

void AddAppIPC::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readMessage(socket);
            const QByteArray message = m_pending.take(socket);
            handleMessage(message);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void AddAppIPC::readMessage(QLocalSocket* socket)
{
    // A message may arrive in several reads; it is whole when the peer closes.
    if (!m_pending.contains(socket) && socket->bytesAvailable() == 0)
        return;
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    if (buffer.size() > kMaxMessageBytes) {
        logWarning(kCategory, QStringLiteral("message over %1 bytes dropped").arg(kMaxMessageBytes));
        m_pending.remove(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void AddAppIPC::handleMessage(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QLatin1String("ADD_APP:"))) {
        const QString path = text.mid(8).trimmed();
        logInfo(kCategory, QStringLiteral("recv add-app: ") + path);
        if (!path.isEmpty())
            emit addAppRequested(path);
    } else if (text == QLatin1String("ACTIVATE")) {
        logInfo(kCategory, QStringLiteral("recv activate"));
        emit activateRequested();
    }
}
