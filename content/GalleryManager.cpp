#include "content/GalleryManager.h"

#include "content/GalleryStore.h"
#include "content/ServerFetch.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/OutsideInput.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

namespace Core {

namespace {
void log(const QString& message)
{
    logDebug(LogCategory::Gallery, message);
}

QString kindName(bool color)
{
    return color ? QStringLiteral("color") : QStringLiteral("lineart");
}

QString inFlightKey(const QString& id, bool color)
{
    return id + (color ? QStringLiteral("|C") : QStringLiteral("|L"));
}
} // namespace

GalleryManager* GalleryManager::instance()
{
    return Core::Singleton<GalleryManager>::resettable();
}

int GalleryManager::scaled(int ms) const
{
    return ServerFetch::scaled(ms, m_timeScale);
}

void GalleryManager::start()
{
    if (m_started)
        return;
    m_started = true;
    m_timer = new QTimer(this);
    m_timer->setInterval(scaled(kRefetchMs));
    connect(m_timer, &QTimer::timeout, this, &GalleryManager::fetchCatalog);
    m_timer->start();
    fetchCatalog();
}

void GalleryManager::fetchCatalog()
{
    const QString base = ServerFetch::baseUrl();
    if (base.isEmpty())
        return;
    ServerFetch::get(ServerFetch::downloadUrl(base, QStringLiteral("/api/gallery/catalog")),
                     ServerFetch::kMaxCatalogBytes, scaled(ServerFetch::kTimeoutMs), this,
                     [this](QNetworkReply* reply) { onCatalogReply(reply); });
}

void GalleryManager::onCatalogReply(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("catalog net err %1 (%2)").arg(int(reply->error())).arg(Network::failureDetail(reply)));
        return;
    }
    const QJsonObject root = QJsonDocument::fromJson(reply->readAll()).object();
    const QJsonArray catalog = root.value(QLatin1String("catalog")).toArray();
    if (catalog.isEmpty() && !root.contains(QLatin1String("catalog"))) {
        log(QStringLiteral("catalog reply had no catalog array"));
        return;
    }
    QList<GalleryItem> items;
    for (const QJsonValue& value : catalog) {
        const GalleryItem item =
            GalleryStore::itemFromJson(value.toObject(), QStringLiteral("lineart"), QStringLiteral("color"));
        if (!item.id.isEmpty())
            items.append(item);
    }
    GalleryStore::instance()->setCatalog(items);
    expireSeasons();
    syncImages();
    emit catalogUpdated();
}

void GalleryManager::expireSeasons()
{
    ConfigManager* config = ConfigManager::instance();
    const QStringList unlocked = config->read(Core::Keys::unlockedGalleryIds);
    if (unlocked.isEmpty())
        return;
    QHash<QString, int> states;
    for (const GalleryMeta& meta : config->galleryMeta())
        states.insert(meta.id, meta.state);
    const QDate today = Clock::today();
    for (const GalleryItem& item : GalleryStore::instance()->items()) {
        if (item.sale_end == 0 || !unlocked.contains(item.id))
            continue;
        const auto state = states.constFind(item.id);
        if (state != states.constEnd() && *state != 1)
            continue;
        const QDate ends = QDateTime::fromSecsSinceEpoch(item.sale_end).date();
        if (!ends.isValid() || ends >= today)
            continue;
        config->markGalleryExpired(item.id);
        log(QStringLiteral("season passed: ") + item.id);
    }
}

void GalleryManager::syncImages()
{
    const QStringList unlocked = ConfigManager::instance()->read(Core::Keys::unlockedGalleryIds);
    const GalleryStore* store = GalleryStore::instance();
    for (const GalleryItem& item : store->items()) {
        if (!item.lineart_url.isEmpty() && !store->hasImage(item.id, false))
            downloadImage(item.id, false, item.lineart_url);
        if (unlocked.contains(item.id) && !item.color_url.isEmpty() && !store->hasImage(item.id, true))
            downloadImage(item.id, true, item.color_url);
    }
}

void GalleryManager::ensureColorImage(const QString& id)
{
    const GalleryStore* store = GalleryStore::instance();
    const GalleryItem* item = store->findItem(id);
    if (item && !item->color_url.isEmpty() && !store->hasImage(id, true))
        downloadImage(id, true, item->color_url);
}

void GalleryManager::downloadImage(const QString& id, bool color, const QString& path)
{
    const QString base = ServerFetch::baseUrl();
    const QString key = inFlightKey(id, color);
    if (base.isEmpty() || m_inFlight.contains(key))
        return;
    const QUrl url = ServerFetch::downloadUrl(base, path);
    if (!url.isValid()) {
        log(QStringLiteral("%1 image net err 0").arg(kindName(color)));
        return;
    }
    m_inFlight.insert(key);
    ServerFetch::get(url, ServerFetch::kMaxFileBytes, scaled(ServerFetch::kTimeoutMs), this,
                     [this, id, color, key](QNetworkReply* reply) { onImageReply(id, color, key, reply); });
}

void GalleryManager::onImageReply(const QString& id, bool color, const QString& key, QNetworkReply* reply)
{
    m_inFlight.remove(key);
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("%1 image net err %2 (%3)")
                .arg(kindName(color))
                .arg(int(reply->error()))
                .arg(Network::failureDetail(reply)));
        return;
    }
    const QByteArray body = reply->readAll();
    // Decoded only once its header gives a size within the picture limits.
    if (body.isEmpty() || OutsideInput::decodePicture(body).isNull()) {
        log(QStringLiteral("image decode failed for ") + id);
        return;
    }
    GalleryStore::instance()->storeImage(id, color, body);
}

} // namespace Core
