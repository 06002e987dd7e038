#include "content/CatalogClient.h"

#include "content/ServerFetch.h"
#include "core/Logger.h"
#include "core/Network.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

#include <utility>

namespace Core {

namespace {
// Only a digest makes the catalogue's size binding: such a body is read one byte past the size,
// enough to tell it is too long. Without a digest the size may be stale and the body is taken as
// it comes, under the general cap.
bool sizeIsChecked(const CatalogEntry& entry)
{
    return !entry.sha256.isEmpty() && entry.size > 0 && entry.size < ServerFetch::kMaxFileBytes;
}
} // namespace

CatalogClient::CatalogClient(Traits traits) : m_traits(std::move(traits)) {}

void CatalogClient::log(const QString& message) const
{
    logDebug(m_traits.category, message);
}

int CatalogClient::scaled(int ms) const
{
    return ServerFetch::scaled(ms, m_timeScale);
}

void CatalogClient::fileStored(const QString&) {}

void CatalogClient::start()
{
    if (m_started)
        return;
    m_started = true;
    m_timer = new QTimer(this);
    m_timer->setInterval(scaled(kRefetchMs));
    connect(m_timer, &QTimer::timeout, this, &CatalogClient::fetchCatalog);
    m_timer->start();
    QTimer::singleShot(scaled(m_traits.firstFetchMs), this, &CatalogClient::fetchCatalog);
}

void CatalogClient::fetchCatalog()
{
    const QString base = ServerFetch::baseUrl();
    if (base.isEmpty())
        return;
    ServerFetch::get(ServerFetch::downloadUrl(base, m_traits.catalogPath), ServerFetch::kMaxCatalogBytes,
                     scaled(ServerFetch::kTimeoutMs), this, [this](QNetworkReply* reply) { onCatalogReply(reply); });
}

void CatalogClient::onCatalogReply(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("catalog net err %1").arg(int(reply->error())));
        scheduleRetry();
        return;
    }
    m_retries = 0;
    const QJsonObject root = QJsonDocument::fromJson(reply->readAll()).object();
    if (!root.contains(m_traits.member)) {
        log(QStringLiteral("catalog reply had no %1 object").arg(m_traits.member));
        return;
    }
    QList<CatalogEntry> entries;
    const QJsonObject members = root.value(m_traits.member).toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QJsonObject value = it.value().toObject();
        CatalogEntry entry;
        entry.rel = it.key();
        entry.sha256 = value.value(QLatin1String("sha256")).toString();
        entry.size = CatalogIndex::truncatedNumber(value.value(QLatin1String("size")));
        entry.url = value.value(QLatin1String("url")).toString();
        if (entry.url.isEmpty())
            entry.url = m_traits.filePathPrefix + entry.rel;
        entries.append(entry);
    }
    takeCatalog(entries);
    downloadPending();
}

void CatalogClient::scheduleRetry()
{
    if (m_retries >= kMaxRetries)
        return;
    const int delay = m_retries == 0 ? kFirstRetryMs : kSecondRetryMs;
    ++m_retries;
    QTimer::singleShot(scaled(delay), this, &CatalogClient::fetchCatalog);
}

void CatalogClient::downloadPending()
{
    for (const CatalogEntry& entry : pendingDownloads())
        downloadFile(entry);
}

void CatalogClient::downloadFile(const CatalogEntry& entry)
{
    const QString base = ServerFetch::baseUrl();
    if (base.isEmpty() || m_inFlight.contains(entry.rel))
        return;
    const QUrl url = ServerFetch::downloadUrl(base, entry.url);
    if (!url.isValid()) {
        log(QStringLiteral("%1 net err 0 %2").arg(m_traits.fileKind, entry.rel));
        return;
    }
    m_inFlight.insert(entry.rel);
    const qint64 cap = sizeIsChecked(entry) ? entry.size + 1 : ServerFetch::kMaxFileBytes;
    ServerFetch::get(url, cap, scaled(ServerFetch::kTimeoutMs), this,
                     [this, entry](QNetworkReply* reply) { onFileReply(entry, reply); });
}

void CatalogClient::onFileReply(const CatalogEntry& entry, QNetworkReply* reply)
{
    m_inFlight.remove(entry.rel);
    // A file too long for its catalogue size; an error page cut short stays a network error.
    const bool served = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (sizeIsChecked(entry) && served && Network::wasCutAtCap(reply)) {
        log(QStringLiteral("size mismatch %1").arg(entry.rel));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("%1 net err %2 %3").arg(m_traits.fileKind).arg(int(reply->error())).arg(entry.rel));
        return;
    }
    const QByteArray body = reply->readAll();
    if (!entry.sha256.isEmpty()) {
        if (entry.size > 0 && body.size() != entry.size) {
            log(QStringLiteral("size mismatch %1").arg(entry.rel));
            return;
        }
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        if (digest != entry.sha256) {
            log(QStringLiteral("sha mismatch %1").arg(entry.rel));
            return;
        }
    }
    if (!storeFile(entry.rel, body, entry.sha256)) {
        log(QStringLiteral("save failed %1").arg(entry.rel));
        return;
    }
    fileStored(entry.rel);
}

} // namespace Core
