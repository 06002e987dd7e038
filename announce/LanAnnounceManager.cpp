#include "announce/LanAnnounceManager.h"

#include "announce/LanWire.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/LanGroup.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QUuid>

namespace Core {

namespace {
qint64 nowMs()
{
    return Clock::elapsedMs();
}
} // namespace

LanAnnounceManager* LanAnnounceManager::instance()
{
    return Core::Singleton<LanAnnounceManager>::lasting();
}

LanAnnounceManager::LanAnnounceManager(QObject* parent)
    : QObject(parent)
{
    m_pumpTimer = new QTimer(this);
    m_pumpTimer->setInterval(PumpMs);
    connect(m_pumpTimer, &QTimer::timeout, this, &LanAnnounceManager::pumpQueue);
    m_housekeepingTimer = new QTimer(this);
    m_housekeepingTimer->setInterval(HousekeepingMs);
    connect(m_housekeepingTimer, &QTimer::timeout, this, &LanAnnounceManager::onHousekeepingTick);
}

LanAnnounceManager::~LanAnnounceManager() = default;

void LanAnnounceManager::start()
{
    if (m_udp)
        return;
    m_udp = new QUdpSocket(this);
    if (!Platform::LanGroup::bind(*m_udp)) {
        logDebug(LogCategory::LanAnnounce,
                 QStringLiteral("bind %1 failed, lan announce disabled").arg(Platform::LanGroup::bindPort()));
        return;
    }
    // Qt applies socket options only to an open socket, so the buffers are sized right after the bind.
    m_udp->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SocketBufferBytes);
    m_udp->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, SocketBufferBytes);
    connect(m_udp, &QUdpSocket::readyRead, this, &LanAnnounceManager::onDatagram);
    logDebug(LogCategory::LanAnnounce, QStringLiteral("listening on ") + Platform::LanGroup::groupName());
}

void LanAnnounceManager::sendText(const QString& text)
{
    if (!m_udp)
        return;
    const QString id = QUuid::createUuid().toString();
    const QByteArray datagram = LanWire::buildText(id, Clock::instance().wallMsSinceEpoch(), text);
    addOwnId(id);
    sendLater(datagram, 3, CopiesGapMs);
}

void LanAnnounceManager::sendLater(const QByteArray& datagram, int copies, int gapMs)
{
    for (int copy = 0; copy < copies; ++copy) {
        QTimer::singleShot(copy * gapMs, this, [this, datagram] {
            if (m_udp)
                Platform::LanGroup::send(*m_udp, datagram);
        });
    }
}

void LanAnnounceManager::addOwnId(const QString& id)
{
    m_ownIds.append(id);
    if (m_ownIds.size() > OwnIdsMax)
        m_ownIds = m_ownIds.mid(m_ownIds.size() - OwnIdsKept);
}

bool LanAnnounceManager::housekeeping() const
{
    return m_housekeepingTimer->isActive();
}

quint16 LanAnnounceManager::serverPort() const
{
    return m_tcpServer ? m_tcpServer->serverPort() : 0;
}

void LanAnnounceManager::onDatagram()
{
    // A turn reads a few, for a few milliseconds at most; every read re-arms the socket's notifier,
    // so the rest comes in the next turn of the event loop, after whatever else is due.
    QElapsedTimer turnTime;
    turnTime.start();
    for (int turn = 0; turn < DatagramsPerTurn && !turnTime.hasExpired(TurnMs) && m_udp && m_udp->hasPendingDatagrams();
         ++turn) {
        QByteArray datagram(int(qMax<qint64>(m_udp->pendingDatagramSize(), 0)), Qt::Uninitialized);
        QHostAddress sender;
        const qint64 read = m_udp->readDatagram(datagram.data(), datagram.size(), &sender);
        if (read < 0)
            continue;
        datagram.truncate(int(read));
        switch (LanWire::kindOf(datagram)) {
        case LanWire::Kind::Offer:
            receiveOffer(datagram, sender);
            break;
        case LanWire::Kind::Part:
            receivePart(datagram, sender);
            break;
        case LanWire::Kind::Text:
            receiveText(datagram, sender);
            break;
        case LanWire::Kind::None:
            break;
        }
    }
}

void LanAnnounceManager::receiveText(const QByteArray& datagram, const QHostAddress& sender)
{
    const std::optional<LanWire::TextMessage> message = LanWire::parseText(datagram);
    if (!message || !ConfigManager::instance()->read(Core::Keys::lanAnnounceEnabled) || m_ownIds.contains(message->id))
        return;
    const qint64 now = nowMs();
    pruneRecent(now);
    if (isDuplicate(message->id, message->text, QByteArray(), now) || !admit(sender, now))
        return;
    remember(message->id, message->text, QByteArray(), now);
    emit lanAnnounceReceived(message->id, message->text, QByteArray());
}

void LanAnnounceManager::startWindowWhenDue(qint64 now)
{
    if (now - m_rateWindowStartMs < RateWindowMs && now >= m_rateWindowStartMs)
        return;
    logDropped();
    m_rateWindowStartMs = now;
    m_windowMessages = 0;
    m_senderMessages.clear();
}

// Counts a message against its sender's share and the window's; the excess is dropped, counted,
// and told in one line when the window ends (by its timer, or by the next message, if that comes first).
bool LanAnnounceManager::admit(const QHostAddress& sender, qint64 now)
{
    startWindowWhenDue(now);
    const QString key = sender.toString();
    auto share = m_senderMessages.find(key);
    if (share == m_senderMessages.end() && m_senderMessages.size() < SendersTracked)
        share = m_senderMessages.insert(key, 0);
    if (share != m_senderMessages.end() && *share < MessagesPerSender && m_windowMessages < MessagesPerWindow) {
        ++*share;
        ++m_windowMessages;
        return true;
    }
    countDropped(m_windowDropped, now);
    return false;
}

void LanAnnounceManager::countDropped(int& counter, qint64 now)
{
    startWindowWhenDue(now);
    // A message after the window's end may have told it already, and a busy loop may run this timer late,
    // in the next window: it tells only the window it was set for.
    if (m_windowDropped == 0 && m_windowOffersBackedOff == 0) {
        const qint64 window = m_rateWindowStartMs;
        QTimer::singleShot(int(RateWindowMs - (now - window)), this, [this, window] {
            if (window == m_rateWindowStartMs)
                logDropped();
        });
    }
    ++counter;
    ++m_droppedTotal;
}

void LanAnnounceManager::logDropped()
{
    if (m_windowDropped > 0)
        logInfo(LogCategory::LanAnnounce, QStringLiteral("%1 LAN messages over the rate limit dropped in %2 s")
                                              .arg(m_windowDropped)
                                              .arg(RateWindowMs / 1000));
    if (m_windowOffersBackedOff > 0)
        logInfo(LogCategory::LanAnnounce,
                QStringLiteral("%1 LAN picture offers dropped in %2 s while their senders' pulls kept failing")
                    .arg(m_windowOffersBackedOff)
                    .arg(RateWindowMs / 1000));
    m_windowDropped = 0;
    m_windowOffersBackedOff = 0;
}

void LanAnnounceManager::pruneRecent(qint64 now)
{
    while (!m_recent.isEmpty() && now - m_recent.first().atMs > RecentAgeMs)
        m_recent.removeFirst();
    while (m_recent.size() > RecentMax)
        m_recent.removeFirst();
}

bool LanAnnounceManager::isDuplicate(const QString& id, const QString& text, const QByteArray& image, qint64 now) const
{
    for (const RecentMessage& m : m_recent) {
        if (m.id == id)
            return true;
        const qint64 age = now - m.atMs;
        if (!m.hasImage && image.isEmpty() && m.text == text && (age < 0 || age < SameTextMs))
            return true;
    }
    return false;
}

bool LanAnnounceManager::isRecent(const QString& id) const
{
    for (const RecentMessage& m : m_recent) {
        if (m.id == id)
            return true;
    }
    return false;
}

void LanAnnounceManager::remember(const QString& id, const QString& text, const QByteArray& image, qint64 now)
{
    m_recent.append(RecentMessage{id, text, !image.isEmpty(), now});
}

// The housekeeping only sweeps served pictures, pulls and server connections, so it runs while
// there are any: an idle peer wakes nobody.
void LanAnnounceManager::wakeHousekeeping()
{
    if (!m_housekeepingTimer->isActive())
        m_housekeepingTimer->start();
}

void LanAnnounceManager::onHousekeepingTick()
{
    const qint64 now = nowMs();
    sweepServed(now);
    checkPullTimeouts(now);
    sweepConnections(now);
    if (m_served.isEmpty() && m_pulls.isEmpty() && m_connections.isEmpty())
        m_housekeepingTimer->stop();
}

} // namespace Core
