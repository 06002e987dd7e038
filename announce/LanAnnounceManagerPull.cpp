// Pictures pulled over TCP: this peer's picture server and its pulls from the peers that offer.
#include "announce/LanAnnounceManager.h"

#include "announce/LanWire.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/LanGroup.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace Core {

namespace {
constexpr int PendingConnectionsMax = 32;
// A reply goes out in slices as the connection drains, so a slow puller holds little memory here.
constexpr qint64 ReplySliceBytes = 256 * 1024;
// What a pull's socket reads ahead of the parser.
constexpr qint64 PullReadAheadBytes = 64 * 1024;
} // namespace

void LanAnnounceManager::startTcpServer(const QString& id, const QString& text, const QByteArray& image)
{
    if (!m_tcpServer) {
        m_tcpServer = new QTcpServer(this);
        m_tcpServer->setMaxPendingConnections(PendingConnectionsMax);
        connect(m_tcpServer, &QTcpServer::newConnection, this, &LanAnnounceManager::onNewConnection);
        if (!m_tcpServer->listen(Platform::LanGroup::serverAddress(), 0)) {
            logDebug(LogCategory::LanImgT, QStringLiteral("tcp listen failed: ") + m_tcpServer->errorString());
            return;
        }
        logDebug(LogCategory::LanImgT, QStringLiteral("tcp listening on %1").arg(m_tcpServer->serverPort()));
    }
    const qint64 now = Clock::elapsedMs();
    m_served.insert(id, ServedImage{image, text, now + ServedMs});
    wakeHousekeeping();
    const quint16 port = m_tcpServer->serverPort();
    sendLater(LanWire::buildOffer(id, port, image.size(), Clock::instance().wallMsSinceEpoch()), 3, OfferGapMs);
    logDebug(LogCategory::LanImgT, QStringLiteral("offer msgid=%1 size=%2 port=%3").arg(id).arg(image.size()).arg(port));
}

void LanAnnounceManager::onNewConnection()
{
    while (m_tcpServer->hasPendingConnections()) {
        QTcpSocket* socket = m_tcpServer->nextPendingConnection();
        if (m_connections.size() >= ServerConnectionsMax) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(LanWire::MaxRequestBytes + 1);
        m_connections.insert(socket, ServerConnection{QByteArray(), Clock::elapsedMs(), false, QByteArray(), 0});
        wakeHousekeeping();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feedReply(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

// The request is one line; it may come in several segments, so it is collected up to its newline.
void LanAnnounceManager::readRequest(QTcpSocket* socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered) {
        socket->readAll();
        return;
    }
    it->request.append(socket->read(LanWire::MaxRequestBytes - it->request.size()));
    const std::optional<QByteArray> line = LanWire::requestLine(it->request);
    if (!line)
        return;
    it->answered = true;
    if (line->isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    serveRequest(socket, QString::fromUtf8(*line));
}

void LanAnnounceManager::serveRequest(QTcpSocket* socket, const QString& id)
{
    sweepServed(Clock::elapsedMs());
    const auto served = m_served.constFind(id);
    if (served == m_served.constEnd()) {
        socket->write("ERR\n");
        socket->disconnectFromHost();
        return;
    }
    const QByteArray caption = LanWire::captionBytes(served->text);
    socket->write(LanWire::replyHeader(served->image.size(), caption.size()) + caption);
    m_connections[socket].image = served->image;
    logDebug(LogCategory::LanImgT, QStringLiteral("served msgid=%1 size=%2 text=\"%3\"")
                                       .arg(id)
                                       .arg(served->image.size())
                                       .arg(LanWire::logText(served->text)));
    feedReply(socket);
}

void LanAnnounceManager::feedReply(QTcpSocket* socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->image.isEmpty())
        return;
    const qint64 size = it->image.size();
    while (it->sent < size && socket->bytesToWrite() < ReplySliceBytes) {
        const qint64 slice = qMin(ReplySliceBytes, size - it->sent);
        socket->write(it->image.constData() + it->sent, slice);
        it->sent += slice;
    }
    if (it->sent < size)
        return;
    it->image.clear();
    socket->disconnectFromHost();
}

void LanAnnounceManager::closeConnection(QTcpSocket* socket)
{
    m_connections.remove(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void LanAnnounceManager::sweepConnections(qint64 now)
{
    QList<QTcpSocket*> silent;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (!it->answered && now - it->openedMs >= RequestTimeoutMs)
            silent.append(it.key());
    }
    for (QTcpSocket* socket : qAsConst(silent))
        closeConnection(socket);
}

void LanAnnounceManager::sweepServed(qint64 now)
{
    for (auto it = m_served.begin(); it != m_served.end();) {
        if (it->expiresMs < now)
            it = m_served.erase(it);
        else
            ++it;
    }
}

void LanAnnounceManager::receiveOffer(const QByteArray& datagram, const QHostAddress& sender)
{
    const std::optional<LanWire::Offer> offer = LanWire::parseOffer(datagram);
    if (!offer || !ConfigManager::instance()->read(Core::Keys::lanAnnounceEnabled))
        return;
    if (m_ownIds.contains(offer->id) || m_pulling.contains(offer->id) || isQueued(offer->id))
        return;
    const qint64 now = Clock::elapsedMs();
    pruneRecent(now);
    if (isRecent(offer->id) || sender.isNull())
        return;
    if (backingOff(sender, now)) {
        countDropped(m_windowOffersBackedOff, now);
        return;
    }
    if (!admit(sender, now))
        return;
    if (mayPull(sender, offer->size))
        startPull(sender, offer->port, offer->id, offer->size);
    else if (m_queuedOffers.size() < QueuedOffersMax)
        m_queuedOffers.append(QueuedOffer{sender, offer->port, offer->id, offer->size, now});
}

// Offers make this peer connect out: a few pulls at a time, one per sender, within a byte budget;
// the offers that do not fit wait in a short queue.
bool LanAnnounceManager::mayPull(const QHostAddress& sender, qint64 size) const
{
    if (m_pulls.size() >= PullsMax)
        return false;
    for (const PullJob& job : m_pulls) {
        if (job.sender.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
            return false;
    }
    return pullBytesInFlight() + size <= PullBytesMax;
}

bool LanAnnounceManager::backingOff(const QHostAddress& sender, qint64 now) const
{
    const auto it = m_pullBackoff.constFind(sender.toString());
    return it != m_pullBackoff.constEnd() && now < it->untilMs;
}

void LanAnnounceManager::notePullOutcome(const QHostAddress& sender, bool ok, qint64 now)
{
    const QString key = sender.toString();
    if (ok) {
        m_pullBackoff.remove(key);
        return;
    }
    if (!m_pullBackoff.contains(key) && m_pullBackoff.size() >= SendersTracked) {
        // Forged senders beyond the tracked ones are bounded by the window's share alone.
        for (auto it = m_pullBackoff.begin(); it != m_pullBackoff.end();)
            it = it->untilMs <= now ? m_pullBackoff.erase(it) : std::next(it);
        if (m_pullBackoff.size() >= SendersTracked)
            return;
    }
    PullBackoff& backoff = m_pullBackoff[key];
    ++backoff.failures;
    // One failure may be a connection lost by chance, and the offer's next copy tries again; from the
    // second in a row on the sender waits.
    if (backoff.failures >= 2)
        backoff.untilMs = now + qMin(PullBackoffFirstMs << qMin(backoff.failures - 2, 20), PullBackoffMaxMs);
}

bool LanAnnounceManager::isQueued(const QString& id) const
{
    return std::any_of(m_queuedOffers.cbegin(), m_queuedOffers.cend(), [&](const QueuedOffer& o) { return o.id == id; });
}

// Every queued offer waits behind a running pull, so each end of a pull is the moment to look again.
// The sender forgets its picture when its offer is as old as a served picture lives.
void LanAnnounceManager::startQueuedPulls()
{
    if (!ConfigManager::instance()->read(Core::Keys::lanAnnounceEnabled)) {
        m_queuedOffers.clear();
        return;
    }
    const qint64 now = Clock::elapsedMs();
    pruneRecent(now);
    for (auto it = m_queuedOffers.begin(); it != m_queuedOffers.end();) {
        if (now - it->queuedMs > ServedMs || isRecent(it->id) || m_pulling.contains(it->id)) {
            it = m_queuedOffers.erase(it);
        } else if (backingOff(it->sender, now)) {
            countDropped(m_windowOffersBackedOff, now);
            it = m_queuedOffers.erase(it);
        } else if (mayPull(it->sender, it->size)) {
            const QueuedOffer offer = *it;
            it = m_queuedOffers.erase(it);
            startPull(offer.sender, offer.port, offer.id, offer.size);
        } else {
            ++it;
        }
    }
}

qint64 LanAnnounceManager::pullBytesInFlight() const
{
    qint64 bytes = 0;
    for (const PullJob& job : m_pulls)
        bytes += job.imageSize;
    return bytes;
}

void LanAnnounceManager::startPull(const QHostAddress& address, quint16 port, const QString& id, qint64 size)
{
    auto* socket = new QTcpSocket(this);
    socket->setReadBufferSize(PullReadAheadBytes);
    PullJob job;
    job.msgid = id;
    job.sender = address;
    job.imageSize = size;
    job.deadlineMs = Clock::elapsedMs() + PullDeadlineMs;
    m_pulls.insert(socket, job);
    m_pulling.insert(id);
    wakeHousekeeping();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onPullReadyRead(socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { onPullError(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { finishPull(socket, false); });
    logDebug(LogCategory::LanImgT,
             QStringLiteral("pull %1:%2 msgid=%3 size=%4").arg(address.toString()).arg(port).arg(LanWire::logText(id)).arg(size));
    socket->connectToHost(address, port);
    socket->write(id.toUtf8() + '\n');
}

void LanAnnounceManager::onPullReadyRead(QTcpSocket* socket)
{
    auto it = m_pulls.find(socket);
    if (it == m_pulls.end())
        return;
    it->deadlineMs = Clock::elapsedMs() + PullDeadlineMs;
    for (;;) {
        const qint64 wanted = it->stage == 0
                                  ? LanWire::MaxReplyHeaderBytes + 1 - it->buffer.size()
                                  : it->headerLen + it->textLen + it->imageSize - it->buffer.size();
        const QByteArray chunk = socket->read(wanted);
        if (chunk.isEmpty())
            return;
        it->buffer.append(chunk);
        if (it->stage == 0) {
            LanWire::ReplyHeader header;
            const LanWire::HeaderStatus status = LanWire::parseReplyHeader(it->buffer, &header);
            if (status == LanWire::HeaderStatus::Incomplete)
                continue;
            if (status == LanWire::HeaderStatus::Bad) {
                finishPull(socket, false);
                return;
            }
            // The reply's size may differ from the offer's; it must still fit the budget.
            it->imageSize = 0;
            if (pullBytesInFlight() + header.imageSize > PullBytesMax) {
                finishPull(socket, false);
                return;
            }
            it->stage = 1;
            it->imageSize = header.imageSize;
            it->textLen = header.textLen;
            it->headerLen = header.headerLen;
            it->buffer.reserve(int(header.headerLen + header.textLen + header.imageSize));
        }
        if (it->buffer.size() >= it->headerLen + it->textLen + it->imageSize) {
            finishPull(socket, true);
            return;
        }
    }
}

void LanAnnounceManager::onPullError(QTcpSocket* socket)
{
    if (!m_pulls.contains(socket))
        return;
    logDebug(LogCategory::LanImgT, QStringLiteral("pull error ") + socket->errorString());
    finishPull(socket, false);
}

void LanAnnounceManager::finishPull(QTcpSocket* socket, bool ok)
{
    const auto it = m_pulls.find(socket);
    if (it == m_pulls.end())
        return;
    PullJob job = std::move(*it);
    m_pulls.erase(it);
    m_pulling.remove(job.msgid);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    notePullOutcome(job.sender, ok, Clock::elapsedMs());
    if (ok)
        deliverPull(std::move(job));
    startQueuedPulls();
}

void LanAnnounceManager::deliverPull(PullJob job)
{
    const qint64 now = Clock::elapsedMs();
    pruneRecent(now);
    // The offer was counted against the sender's share when it came.
    if (isRecent(job.msgid))
        return;
    const QString caption = QString::fromUtf8(job.buffer.mid(job.headerLen, job.textLen)).left(LanWire::MaxTextChars);
    QByteArray picture = std::move(job.buffer);
    picture.remove(0, job.headerLen + job.textLen);
    picture.truncate(int(job.imageSize));
    remember(job.msgid, caption, picture, now);
    pruneRecent(now);
    logDebug(LogCategory::LanImgT, QStringLiteral("pulled msgid=%1 size=%2 text=\"%3\"")
                                       .arg(LanWire::logText(job.msgid))
                                       .arg(picture.size())
                                       .arg(LanWire::logText(caption)));
    emit lanAnnounceReceived(job.msgid, caption, picture);
}

void LanAnnounceManager::checkPullTimeouts(qint64 now)
{
    QList<QTcpSocket*> overdue;
    for (auto it = m_pulls.cbegin(); it != m_pulls.cend(); ++it) {
        if (it->deadlineMs < now)
            overdue.append(it.key());
    }
    for (QTcpSocket* socket : qAsConst(overdue)) {
        logDebug(LogCategory::LanImgT, QStringLiteral("pull timeout msgid=") + LanWire::logText(m_pulls.value(socket).msgid));
        finishPull(socket, false);
    }
}

} // namespace Core
