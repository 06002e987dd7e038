#include "content/CatalogClient.h"

#include "content/ServerFetch.h"
#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Network.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QScopeGuard>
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
        log(QStringLiteral("catalog net err %1 (%2)").arg(int(reply->error())).arg(Network::failureDetail(reply)));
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
    limitToStoreCap(entries);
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

namespace {
QString mebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}
} // namespace

// Entries count in catalogue order; those past the cap are left out, with one line per catalogue.
void CatalogClient::limitToStoreCap(const QList<CatalogEntry>& entries)
{
    m_overCap.clear();
    qint64 total = 0;
    qint64 asked = 0;
    for (const CatalogEntry& entry : entries) {
        const qint64 size = qMax<qint64>(0, entry.size);
        asked += size;
        if (total + size > m_storeCap)
            m_overCap.insert(entry.rel);
        else
            total += size;
    }
    m_declaredBytes = total;
    if (!m_overCap.isEmpty())
        logWarning(m_traits.category,
                   QStringLiteral("catalogue asks for %1 MiB in %2 files, more than the store's cap of %3 MiB: "
                                  "%4 files are not downloaded")
                       .arg(mebibytes(asked))
                       .arg(entries.size())
                       .arg(mebibytes(m_storeCap))
                       .arg(m_overCap.size()));
}

void CatalogClient::downloadPending()
{
    m_stoppedForSpace = false;
    for (const CatalogEntry& entry : pendingDownloads()) {
        if (m_overCap.contains(entry.rel) || m_inFlight.contains(entry.rel) || m_queued.contains(entry.rel))
            continue;
        m_queue.append(entry);
        m_queued.insert(entry.rel);
    }
    pump();
}

namespace {
// A body longer than the catalogue announces cannot pass the check, so it is not read past that.
qint64 bodyCap(const CatalogEntry& entry)
{
    return sizeIsChecked(entry) ? entry.size + 1 : ServerFetch::kMaxFileBytes;
}
} // namespace

void CatalogClient::pump()
{
    while (!m_queue.isEmpty() && m_inFlight.size() < kMaxInFlight) {
        const qint64 cap = bodyCap(m_queue.first());
        if (!m_inFlight.isEmpty() && m_inFlightBytes + cap > kInFlightBytes)
            break;
        const CatalogEntry entry = m_queue.takeFirst();
        m_queued.remove(entry.rel);
        if (!downloadFile(entry))
            continue;
        if (!m_batchOpen) {
            m_batchOpen = true;
            m_lastFlushMs = Clock::elapsedMs();
            holdIndexSaves(true);
        }
    }
    settle();
}

bool CatalogClient::downloadFile(const CatalogEntry& entry)
{
    const QString base = ServerFetch::baseUrl();
    if (base.isEmpty())
        return false;
    const QUrl url = ServerFetch::downloadUrl(base, entry.url);
    if (!url.isValid()) {
        log(QStringLiteral("%1 net err 0 %2").arg(m_traits.fileKind, entry.rel));
        return false;
    }
    const qint64 cap = bodyCap(entry);
    m_inFlight.insert(entry.rel);
    m_inFlightBytes += cap;
    ServerFetch::get(url, cap, scaled(ServerFetch::kTimeoutMs), this,
                     [this, entry, cap](QNetworkReply* reply) { onFileReply(entry, cap, reply); });
    return true;
}

void CatalogClient::onFileReply(const CatalogEntry& entry, qint64 cap, QNetworkReply* reply)
{
    m_inFlight.remove(entry.rel);
    m_inFlightBytes -= cap;
    const auto next = qScopeGuard([this] { pump(); });
    // A file too long for its catalogue size; an error page cut short stays a network error.
    const bool served = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (sizeIsChecked(entry) && served && Network::wasCutAtCap(reply)) {
        log(QStringLiteral("size mismatch %1").arg(entry.rel));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("%1 net err %2 %3 (%4)")
                .arg(m_traits.fileKind)
                .arg(int(reply->error()))
                .arg(entry.rel, Network::failureDetail(reply)));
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
    if (entry.size <= 0 && m_declaredBytes + m_unsizedBytes + body.size() > m_storeCap) {
        log(QStringLiteral("past the store's cap %1").arg(entry.rel));
        return;
    }
    if (m_stoppedForSpace)
        return;
    const FileIo::DiskSpace space = FileIo::diskSpace(storeFolder());
    if (space.known && space.freeBytes - body.size() < reserveFor(space.totalBytes)) {
        stopForWantOfSpace(entry, QStringLiteral("it would leave less than %1 MiB free")
                                      .arg(mebibytes(reserveFor(space.totalBytes))));
        return;
    }
    QString error;
    if (!storeFile(entry.rel, body, entry.sha256, &error)) {
        log(QStringLiteral("save failed %1").arg(entry.rel) + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        if (FileIo::isOutOfSpace(error))
            stopForWantOfSpace(entry, error);
        return;
    }
    if (entry.size <= 0)
        m_unsizedBytes += body.size();
    fileStored(entry.rel);
}

qint64 CatalogClient::reserveFor(qint64 totalBytes)
{
    return qMin(kReserveBytes, totalBytes / 100 * kReservePercent);
}

// Every other save of the program needs room too: the rest of the batch is left for the next
// catalogue, which tries again, with one warning for the batch.
void CatalogClient::stopForWantOfSpace(const CatalogEntry& entry, const QString& why)
{
    m_stoppedForSpace = true;
    int files = 1 + int(m_queue.size() + m_inFlight.size());
    qint64 bytes = qMax<qint64>(0, entry.size);
    for (const CatalogEntry& queued : qAsConst(m_queue))
        bytes += qMax<qint64>(0, queued.size);
    m_queue.clear();
    m_queued.clear();
    const QString folder = storeFolder();
    logWarning(m_traits.category, QStringLiteral("downloads into %1 stopped, %2: %3 files (at least %4 MiB) not "
                                                 "downloaded, %5 MiB free")
                                      .arg(folder, why)
                                      .arg(files)
                                      .arg(mebibytes(bytes))
                                      .arg(mebibytes(FileIo::diskSpace(folder).freeBytes)));
}

// The index reaches the disk when the batch ends, and now and then while it runs.
void CatalogClient::settle()
{
    if (!m_batchOpen)
        return;
    const bool done = m_queue.isEmpty() && m_inFlight.isEmpty();
    if (!done && Clock::elapsedMs() - m_lastFlushMs < kIndexFlushMs)
        return;
    holdIndexSaves(false);
    m_batchOpen = !done;
    m_lastFlushMs = Clock::elapsedMs();
    if (m_batchOpen)
        holdIndexSaves(true);
}

} // namespace Core
