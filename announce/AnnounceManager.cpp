#include "announce/AnnounceManager.h"

#include "announce/AnnounceStore.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/OutsideInput.h"
#include "core/ServerAddress.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace Core {

namespace {
const QString& Category = LogCategory::Announce;

QString baseUrl()
{
    return ServerAddress::instance().serverBaseUrl();
}

bool decodes(const QByteArray& bytes)
{
    return !bytes.isEmpty() && !OutsideInput::decodePicture(bytes).isNull();
}

QString errorCode(const QNetworkReply* reply)
{
    return QString::number(int(reply->error())) + QStringLiteral(" (") + Network::failureDetail(reply) + QLatin1Char(')');
}
} // namespace

AnnounceManager* AnnounceManager::instance()
{
    return Core::Singleton<AnnounceManager>::resettable();
}

void AnnounceManager::start()
{
    if (m_refreshTimer)
        return;
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(RefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &AnnounceManager::fetchList);
    m_refreshTimer->start();
    fetchList();
}

bool AnnounceManager::active() const
{
    return !baseUrl().isEmpty() && ConfigManager::instance()->read(Core::Keys::announceEnabled);
}

int AnnounceManager::listRetryMs(int failures)
{
    constexpr int ceilingMs = RefreshMs;
    const int doublings = qBound(0, failures - 1, 16);
    return int(qMin<qint64>(qint64(ListRetryFirstMs) << doublings, ceilingMs));
}

int AnnounceManager::watchBackoffMs(int failures)
{
    const int doublings = qBound(0, failures - 1, 16);
    return int(qMin<qint64>(qint64(WatchBackoffFirstMs) << doublings, WatchBackoffMaxMs));
}

int AnnounceManager::scaled(int ms) const
{
    return qMax(1, int(ms * m_timeScale));
}

qint64 AnnounceManager::nowSeconds()
{
    return Clock::now().toSecsSinceEpoch();
}

qint64 AnnounceManager::secondsField(const QJsonObject& item, const char* key)
{
    const QJsonValue value = item.value(QLatin1String(key));
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

QNetworkReply* AnnounceManager::get(const QUrl& url, qint64 maxBytes, int timeoutMs)
{
    QNetworkReply* reply = Network::get(QNetworkRequest(url), maxBytes, timeoutMs);
    // Owned here, so a request still open when the client goes ends with it.
    reply->setParent(this);
    return reply;
}

QUrl AnnounceManager::pictureUrl(const QJsonObject& item) const
{
    const QString image = item.value(QLatin1String("image")).toString();
    const QString base = baseUrl();
    if (image.isEmpty() || base.isEmpty() || !image.startsWith(QLatin1Char('/')) || image.startsWith(QLatin1String("//")))
        return {};
    const QUrl baseUrl(base);
    const QUrl url(base + image);
    if (!url.isValid() || url.scheme() != baseUrl.scheme() || url.host() != baseUrl.host()
        || url.port() != baseUrl.port() || !url.userInfo().isEmpty())
        return {};
    return url;
}

void AnnounceManager::fetchList()
{
    if (!active())
        return;
    QNetworkReply* reply = get(QUrl(baseUrl() + QStringLiteral("/api/announce")), MaxJsonBytes, Network::kDefaultTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onListReply(reply); });
}

void AnnounceManager::onListReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        logDebug(Category, QStringLiteral("list net err ") + errorCode(reply));
        if (!m_listRetryTimer) {
            m_listRetryTimer = new QTimer(this);
            m_listRetryTimer->setSingleShot(true);
            connect(m_listRetryTimer, &QTimer::timeout, this, &AnnounceManager::fetchList);
        }
        m_listRetryTimer->start(scaled(listRetryMs(++m_listFailures)));
        watch();
        return;
    }
    m_listFailures = 0;
    if (m_listRetryTimer)
        m_listRetryTimer->stop();
    const QJsonObject root = QJsonDocument::fromJson(reply->readAll()).object();
    m_version = secondsField(root, "version");
    processAnnouncements(root.value(QLatin1String("announcements")).toArray(), nowSeconds());
    watch();
}

void AnnounceManager::watch()
{
    if (m_watchReply || !active())
        return;
    QUrl url(baseUrl() + QStringLiteral("/api/announce/watch"));
    url.setQuery(QStringLiteral("since=%1").arg(m_version));
    QNetworkReply* reply = get(url, MaxJsonBytes, WatchTimeoutMs);
    m_watchReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onWatchReply(reply); });
}

void AnnounceManager::onWatchReply(QNetworkReply* reply)
{
    m_watchReply = nullptr;
    reply->deleteLater();
    if (!active())
        return;
    const auto backOff = [this] {
        QTimer::singleShot(scaled(watchBackoffMs(++m_watchFailures)), this, &AnnounceManager::watch);
    };
    if (reply->error() != QNetworkReply::NoError) {
        logDebug(Category, QStringLiteral("watch net err ") + errorCode(reply));
        backOff();
        return;
    }
    const QJsonObject root = QJsonDocument::fromJson(reply->readAll()).object();
    if (!root.value(QLatin1String("version")).isDouble()) {
        logDebug(Category, QStringLiteral("watch answer unusable"));
        backOff();
        return;
    }
    m_watchFailures = 0;
    m_version = secondsField(root, "version");
    if (root.value(QLatin1String("changed")).toBool())
        processAnnouncements(root.value(QLatin1String("announcements")).toArray(), nowSeconds());
    QTimer::singleShot(RepollMs, this, &AnnounceManager::watch);
}

void AnnounceManager::processAnnouncements(const QJsonArray& array, qint64 now)
{
    for (const QJsonValue& value : array) {
        const QJsonObject item = value.toObject();
        const QString id = item.value(QLatin1String("id")).toString();
        if (id.isEmpty())
            continue;
        const qint64 start = secondsField(item, "start");
        const qint64 end = secondsField(item, "end");
        if (start <= 0 || end <= 0)
            continue;
        const QString text = item.value(QLatin1String("text")).toString();
        if (now < start) {
            auto it = m_pending.find(id);
            if (it == m_pending.end()) {
                m_pending.insert(id, PendingAnnounce{item, text, {}, false, false});
            } else if (it->item != item) {
                releasePrefetch(*it);
                *it = PendingAnnounce{item, text, {}, false, false};
            }
            scheduleAt(id, start, now);
        } else if (now <= end) {
            deliver(item, text, {});
        }
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const qint64 end = secondsField(it->item, "end");
        if (end > 0 && end < now) {
            dropTimer(it.key());
            releasePrefetch(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    prefetchDue();
    AnnounceStore::instance()->finishBootstrap();
}

void AnnounceManager::dropTimer(const QString& id)
{
    if (QTimer* old = m_pendingTimers.take(id)) {
        old->stop();
        old->deleteLater();
    }
}

void AnnounceManager::scheduleAt(const QString& id, qint64 start, qint64 now)
{
    dropTimer(id);
    const qint64 delay = qMin<qint64>((start - now) * 1000, std::numeric_limits<int>::max());
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { flushPending(id); });
    timer->start(int(delay));
    m_pendingTimers.insert(id, timer);
}

void AnnounceManager::flushPending(const QString& id)
{
    if (QTimer* timer = m_pendingTimers.take(id))
        timer->deleteLater();
    const auto held = m_pending.constFind(id);
    if (held == m_pending.cend())
        return;
    const qint64 start = secondsField(held->item, "start");
    const qint64 now = nowSeconds();
    // The timer counts whole seconds from a second already begun and may fire a little early: a
    // held announcement whose start has not come waits on instead of being dropped.
    if (start > 0 && now < start) {
        scheduleAt(id, start, now);
        return;
    }
    const PendingAnnounce entry = m_pending.take(id);
    releasePrefetch(entry);
    prefetchDue();
    const qint64 end = secondsField(entry.item, "end");
    if (start <= 0 || end <= 0 || now > end)
        return;
    deliver(entry.item, entry.text, entry.imageDone ? entry.imageBytes : QByteArray());
}

// The pictures of the held announcements due soonest, within the budget; the timer comes back when
// the next one enters the window. One past the window or the budget is fetched when it comes due.
void AnnounceManager::prefetchDue()
{
    const qint64 now = nowSeconds();
    QList<QPair<qint64, QString>> waiting;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->imageDone || it->prefetching)
            continue;
        if (pictureUrl(it->item).isEmpty())
            it->imageDone = true;
        else
            waiting.append({secondsField(it->item, "start"), it.key()});
    }
    std::sort(waiting.begin(), waiting.end());
    for (const auto& [start, id] : waiting) {
        if (start - now > PrefetchAheadSeconds) {
            if (!m_prefetchTimer) {
                m_prefetchTimer = new QTimer(this);
                m_prefetchTimer->setSingleShot(true);
                connect(m_prefetchTimer, &QTimer::timeout, this, &AnnounceManager::prefetchDue);
            }
            const qint64 delayMs = (start - now - PrefetchAheadSeconds) * 1000;
            m_prefetchTimer->start(int(qMin<qint64>(delayMs, std::numeric_limits<int>::max())));
            return;
        }
        if (prefetchCount() >= PrefetchMax
            || m_prefetchedBytes + (m_prefetchesRunning + 1) * MaxPictureBytes > PrefetchBytes)
            return;
        prefetchImage(id);
    }
}

void AnnounceManager::prefetchImage(const QString& id)
{
    auto it = m_pending.find(id);
    const QUrl url = pictureUrl(it->item);
    it->prefetching = true;
    ++m_prefetchesRunning;
    const QJsonObject requestedFor = it->item;
    QNetworkReply* reply = get(url, MaxPictureBytes, Network::kDefaultTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, id, requestedFor] {
        reply->deleteLater();
        --m_prefetchesRunning;
        auto entry = m_pending.find(id);
        // A batch may have changed the entry meanwhile: the changed one is prefetched anew.
        if (entry != m_pending.end() && entry->item == requestedFor) {
            entry->prefetching = false;
            if (reply->error() == QNetworkReply::NoError)
                entry->imageBytes = reply->readAll();
            entry->imageDone = true;
            if (!entry->imageBytes.isEmpty()) {
                ++m_prefetchHeld;
                m_prefetchedBytes += entry->imageBytes.size();
            }
        }
        prefetchDue();
    });
}

void AnnounceManager::releasePrefetch(const PendingAnnounce& entry)
{
    if (entry.imageBytes.isEmpty())
        return;
    --m_prefetchHeld;
    m_prefetchedBytes -= entry.imageBytes.size();
}

void AnnounceManager::deliver(const QJsonObject& item, const QString& text, const QByteArray& bytes)
{
    if (!ConfigManager::instance()->read(Core::Keys::announceEnabled))
        return;
    if (!bytes.isEmpty()) {
        publish(item, text, decodes(bytes) ? bytes : QByteArray());
        return;
    }
    const QUrl url = pictureUrl(item);
    if (url.isEmpty()) {
        publish(item, text, {});
        return;
    }
    fetchImageAndPublish(url, item, text);
}

void AnnounceManager::fetchImageAndPublish(const QUrl& url, const QJsonObject& item, const QString& text)
{
    QNetworkReply* reply = get(url, MaxPictureBytes, Network::kDefaultTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, item, text] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            logDebug(Category, QStringLiteral("img net err ") + errorCode(reply));
            publish(item, text, {});
            return;
        }
        const QByteArray body = reply->readAll();
        publish(item, text, decodes(body) ? body : QByteArray());
    });
}

void AnnounceManager::publish(const QJsonObject& item, const QString& text, const QByteArray& bytes)
{
    AnnounceItem stored;
    stored.id = item.value(QLatin1String("id")).toString();
    if (stored.id.isEmpty())
        return;
    stored.type = item.value(QLatin1String("type")).toString();
    stored.text = text;
    stored.start = secondsField(item, "start");
    stored.end = secondsField(item, "end");
    AnnounceStore::instance()->add(stored, bytes);
    if (stored.type == QLatin1String("disaster") && ConfigManager::instance()->markAnnounceShown(stored.id))
        emit announceReady(stored.id, stored.type, text, bytes);
}

} // namespace Core
