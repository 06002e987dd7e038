// Pictures in numbered UDP parts: sending through the pump and reassembling what peers send.
#include "announce/LanAnnounceManager.h"

#include "announce/LanWire.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/LanGroup.h"

#include <QTimer>
#include <QUdpSocket>
#include <QUuid>

namespace Core {

void LanAnnounceManager::sendImage(const QString& text, const QByteArray& image)
{
    if (!m_udp || image.isEmpty() || image.size() > LanWire::MaxPictureBytes)
        return;
    const QString id = QUuid::createUuid().toString();
    const qint64 time = Clock::instance().wallMsSinceEpoch();
    startTcpServer(id, text, image);
    if (image.size() > LanWire::MaxPartsPictureBytes) {
        logDebug(LogCategory::LanImgT, QStringLiteral("send msgid=%1 size=%2 tcp-only").arg(id).arg(image.size()));
        addOwnId(id);
        return;
    }
    const QList<QByteArray> parts = LanWire::buildParts(id, time, LanWire::captionBytes(text), image);
    logDebug(LogCategory::LanImg, QStringLiteral("send msgid=%1 size=%2 total=%3 retries=%4 pumpMs=%5")
                                      .arg(id)
                                      .arg(image.size())
                                      .arg(parts.size())
                                      .arg(PartPasses)
                                      .arg(PumpMs));
    m_sendQueue.reserve(m_sendQueue.size() + PartPasses * parts.size());
    for (int pass = 0; pass < PartPasses; ++pass)
        m_sendQueue.append(parts);
    m_pumpTimer->start();
    addOwnId(id);
}

void LanAnnounceManager::pumpQueue()
{
    if (m_sendQueue.isEmpty()) {
        m_pumpTimer->stop();
        return;
    }
    const QByteArray datagram = m_sendQueue.takeFirst();
    if (m_udp)
        Platform::LanGroup::send(*m_udp, datagram);
}

void LanAnnounceManager::receivePart(const QByteArray& datagram, const QHostAddress& sender)
{
    if (const std::optional<LanWire::Part> part = LanWire::parsePart(datagram))
        reassemblePart(part->id, part->total, part->index, part->payload, sender);
}

void LanAnnounceManager::reassemblePart(const QString& id, int total, int index, const QByteArray& payload,
                                        const QHostAddress& sender)
{
    if (!ConfigManager::instance()->read(Core::Keys::lanAnnounceEnabled) || m_ownIds.contains(id))
        return;
    const qint64 now = Clock::elapsedMs();
    pruneRecent(now);
    if (isRecent(id))
        return;
    sweepPartials(now);

    auto it = m_partials.find(id);
    if (it == m_partials.end()) {
        it = m_partials.insert(id, PartialImage{total, {}, QString(), now, 0});
    } else if (it->total != total) {
        // Parts of one picture that disagree on its length cannot make a whole picture.
        dropPartial(it);
        return;
    }
    it->lastPartMs = now;
    if (it->parts.contains(index))
        return;
    QByteArray stored = payload;
    if (index == 0) {
        const std::optional<LanWire::FirstPart> first = LanWire::splitFirstPart(payload);
        if (!first)
            return;
        it->text = first->caption;
        stored = first->picture;
    }
    makeRoomForPart(id, stored.size());
    it = m_partials.find(id);
    it->parts.insert(index, stored);
    it->bytes += stored.size();
    m_partialBytes += stored.size();
    if (it->parts.size() != it->total)
        return;

    QByteArray picture;
    picture.reserve(total * LanWire::PartBytes);
    for (const QByteArray& bytes : qAsConst(it->parts))
        picture.append(bytes);
    const QString caption = it->text;
    dropPartial(it);
    logDebug(LogCategory::LanImg, QStringLiteral("reassembled msgid=%1 parts=%2 image=%3 text=\"%4\"")
                                      .arg(LanWire::logText(id))
                                      .arg(total)
                                      .arg(picture.size())
                                      .arg(LanWire::logText(caption)));
    pruneRecent(now);
    if (isDuplicate(id, caption, picture, now) || !admit(sender, now))
        return;
    remember(id, caption, picture, now);
    emit lanAnnounceReceived(id, caption, picture);
}

void LanAnnounceManager::sweepPartials(qint64 now)
{
    for (auto it = m_partials.begin(); it != m_partials.end();) {
        if (now - it->lastPartMs > PartialTimeoutMs) {
            logDebug(LogCategory::LanImg,
                     QStringLiteral("timeout msgid=%1 got=%2/%3").arg(LanWire::logText(it.key())).arg(it->parts.size()).arg(it->total));
            m_partialBytes -= it->bytes;
            it = m_partials.erase(it);
        } else {
            ++it;
        }
    }
    while (m_partials.size() > PartialsKept) {
        auto idlest = m_partials.end();
        for (auto it = m_partials.begin(); it != m_partials.end(); ++it) {
            if (it->lastPartMs < now && (idlest == m_partials.end() || it->lastPartMs < idlest->lastPartMs))
                idlest = it;
        }
        if (idlest == m_partials.end())
            return;
        dropPartial(idlest);
    }
}

// Peers may send parts of many large pictures at once: the bytes held stay under a cap, and the
// pictures idle longest make room for the one growing now.
void LanAnnounceManager::makeRoomForPart(const QString& keep, qint64 bytes)
{
    while (m_partialBytes + bytes > PartialBytesMax) {
        auto idlest = m_partials.end();
        for (auto it = m_partials.begin(); it != m_partials.end(); ++it) {
            if (it.key() != keep && (idlest == m_partials.end() || it->lastPartMs < idlest->lastPartMs))
                idlest = it;
        }
        if (idlest == m_partials.end())
            return;
        dropPartial(idlest);
    }
}

void LanAnnounceManager::dropPartial(QMap<QString, PartialImage>::iterator it)
{
    m_partialBytes -= it->bytes;
    m_partials.erase(it);
}

} // namespace Core
