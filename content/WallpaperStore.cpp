#include "content/WallpaperStore.h"

#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/OutsideInput.h"
#include "core/ResourceFolders.h"
#include "core/ServerAddress.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace Core {

namespace {
const QString& kCategory = LogCategory::Wallpaper;

// A body that only starts like a JPEG or PNG would be put into use and never fetched again, so a
// picture counts only when it decodes.
bool isPicture(const QByteArray& body)
{
    const bool jpeg = body.size() > 3 && uchar(body[0]) == 0xFF && uchar(body[1]) == 0xD8;
    const bool png = body.size() > 8 && uchar(body[0]) == 0x89 && body.mid(1, 3) == "PNG";
    return (jpeg || png) && !OutsideInput::decodePicture(body).isNull();
}
} // namespace

WallpaperStore* WallpaperStore::instance()
{
    return Core::Singleton<WallpaperStore>::resettable();
}

QString WallpaperStore::localPath(const QString& id) const
{
    if (!OutsideInput::isValidId(id))
        return {};
    return ResourceFolders::downloadedRoot() + QStringLiteral("/wallpapers/") + id + QStringLiteral(".jpg");
}

bool WallpaperStore::isDownloaded(const QString& id) const
{
    const QString path = localPath(id);
    if (path.isEmpty())
        return false;
    const QFileInfo downloaded(path);
    if (downloaded.isFile() && downloaded.size() > 0) {
        const FileIo::ReadResult read = FileIo::readFile(path, kMaxPictureBytes);
        if (read.ok() && isPicture(read.data))
            return true;
    }
    // A picture that ships beside the program needs no download either.
    const QStringList candidates =
        ResourceFolders::candidates(QStringLiteral("resources/wallpapers/") + id + QStringLiteral(".jpg"));
    return std::any_of(candidates.cbegin(), candidates.cend(), [&path](const QString& candidate) {
        const QFileInfo info(candidate);
        return candidate != path && info.isFile() && info.size() > 0;
    });
}

QString WallpaperStore::baseUrl()
{
    QString base = ServerAddress::instance().serverBaseUrl().trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

void WallpaperStore::acquire(const QString& id)
{
    if (id.isEmpty())
        return;
    if (!OutsideInput::isValidId(id)) {
        emit finished(id, false, QStringLiteral("download_0"));
        return;
    }
    if (isDownloaded(id)) {
        emit finished(id, true, QString());
        return;
    }
    if (m_inFlight.contains(id))
        return;
    const QString base = baseUrl();
    if (base.isEmpty()) {
        emit finished(id, false, QStringLiteral("no_server"));
        return;
    }
    m_inFlight.insert(id);
    startDownload(id, base);
}

void WallpaperStore::startDownload(const QString& id, const QString& base)
{
    QNetworkRequest request{QUrl(base + QStringLiteral("/api/wallpaper/file/wp_") + id)};
    request.setRawHeader("X-MB-Device", ConfigManager::instance()->deviceId().toUtf8());
    // The device id goes to the program's server only, never to where a redirect points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = Network::get(request, kMaxPictureBytes, kTimeoutMs);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, id](qint64 received, qint64 total) { emit progress(id, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] { onDownloadFinished(id, reply); });
}

void WallpaperStore::onDownloadFinished(const QString& id, QNetworkReply* reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        saveDownloaded(id, reply->readAll());
        return;
    }
    logWarning(kCategory,
               QStringLiteral("download failed id=%1 status=%2 err=%3").arg(id).arg(status).arg(Network::failureText(reply)));
    finish(id, false, QStringLiteral("download_%1").arg(status));
}

void WallpaperStore::saveDownloaded(const QString& id, const QByteArray& body)
{
    if (!isPicture(body)) {
        logWarning(kCategory, QStringLiteral("download body is not an image, id=%1 size=%2").arg(id).arg(body.size()));
        finish(id, false, QStringLiteral("not_image"));
        return;
    }
    const QString path = localPath(id);
    if (!FileIo::writeFileAtomic(path, body, kMaxPictureBytes)) {
        logWarning(kCategory, QStringLiteral("cannot write %1").arg(path));
        finish(id, false, QStringLiteral("write_failed"));
        return;
    }
    WallpaperCatalog::notePictureStored();
    logInfo(kCategory, QStringLiteral("downloaded %1 (%2 bytes)").arg(id).arg(body.size()));
    finish(id, true, QString());
}

void WallpaperStore::finish(const QString& id, bool ok, const QString& reason)
{
    m_inFlight.remove(id);
    emit finished(id, ok, reason);
}

} // namespace Core
