#include "app/SingleInstance.h"

#include "core/FileIo.h"
#include "core/Logger.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QString& kCategory = LogCategory::AddAppIpc;
constexpr int kWaitMs = 300;
} // namespace

SingleInstance::SingleInstance()
    : m_segment(segmentKey())
{
}

QString SingleInstance::segmentKey()
{
    return QStringLiteral("mossbell_pet_singleton_") + QString::number(getuid());
}

QString SingleInstance::serverName()
{
    // A full path in the user's private folder (mode 0700): no other user can reach or take the name.
    return Core::FileIo::privateTempDir() + QStringLiteral("/mossbell_pet_addapp");
}

bool SingleInstance::claim()
{
    if (m_segment.create(1, QSharedMemory::ReadWrite))
        return true;
    if (m_segment.error() != QSharedMemory::AlreadyExists)
        return false;
    // A crashed instance leaves the segment without attachments; the last detach removes it.
    if (m_segment.attach())
        m_segment.detach();
    return m_segment.create(1, QSharedMemory::ReadWrite);
}

void SingleInstance::release()
{
    if (m_segment.isAttached())
        m_segment.detach();
}

QByteArray SingleInstance::messageFor(const QString& addAppPath)
{
    return addAppPath.isEmpty() ? QByteArrayLiteral("ACTIVATE")
                                : (QStringLiteral("ADD_APP:") + addAppPath).toUtf8();
}

void SingleInstance::handOver(const QString& addAppPath)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    if (socket.waitForConnected(kWaitMs)) {
        socket.write(messageFor(addAppPath));
        socket.waitForBytesWritten(kWaitMs);
    }
    socket.close();
}

QLocalServer* SingleInstance::listen()
{
    auto* server = new QLocalServer;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName());
    if (server->listen(serverName()) || server->listen(serverName()))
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
