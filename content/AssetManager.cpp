#include "content/AssetManager.h"

#include "core/AppManager.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/OutsideInput.h"
#include "core/ServerAddress.h"
#include "core/VersionCompare.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace Core {

namespace {
const QString& kCategory = LogCategory::Asset;
const QString kBuiltInId = QStringLiteral("corgi");

QNetworkRequest serverRequest(const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}
} // namespace

AssetManager* AssetManager::instance()
{
    return Core::Singleton<AssetManager>::resettable();
}

int AssetManager::scaled(int ms) const
{
    return qMax(1, int(std::lround(ms * m_timeScale)));
}

QString AssetManager::apiBase()
{
    return ServerAddress::instance().serverBaseUrl().trimmed();
}

void AssetManager::start()
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(scaled(kCheckDelayMs), this, &AssetManager::checkVersions);
}

void AssetManager::checkVersions()
{
    const QString base = apiBase();
    if (base.isEmpty() || m_checking || m_versionsReply)
        return;
    m_checking = true;
    m_versionsReply = Network::get(serverRequest(base + QStringLiteral("/api/assets/versions")), kMaxReplyBytes,
                                   scaled(kRequestLimitMs));
    connect(m_versionsReply, &QNetworkReply::finished, this, &AssetManager::onVersionsReply);
}

void AssetManager::onVersionsReply()
{
    m_checking = false;
    QNetworkReply* reply = m_versionsReply;
    if (!reply)
        return;
    m_versionsReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    if (status == 200 && reply->error() == QNetworkReply::NoError) {
        const QJsonObject assets = QJsonDocument::fromJson(body).object().value(QLatin1String("assets")).toObject();
        for (auto it = assets.begin(); it != assets.end(); ++it) {
            // An id that could not name a folder is never planned, so it is not kept either.
            if (!OutsideInput::isValidId(it.key()))
                continue;
            const QJsonObject member = it.value().toObject();
            const QString version = member.value(QLatin1String("version")).toString().trimmed();
            const QString minimum = member.value(QLatin1String("min_app_version")).toString().trimmed();
            if (!version.isEmpty())
                m_latestVersions.insert(it.key(), version);
            if (!minimum.isEmpty())
                m_minAppVersions.insert(it.key(), minimum);
        }
    }
    planUpdates();
}

void AssetManager::planUpdates()
{
    QStringList ids{kBuiltInId};
    restoreSetAside(kBuiltInId);
    if (!QFileInfo::exists(characterDir(kBuiltInId) + QStringLiteral("/manifest.json"))) {
        logInfo(kCategory, QStringLiteral("built-in pet has no downloaded package, acquiring: ") + kBuiltInId);
        enqueue(kBuiltInId);
    }
    for (const QString& id : ConfigManager::instance()->downloadedCharacterIds()) {
        if (!OutsideInput::isValidId(id)) {
            logInfo(kCategory, QStringLiteral("skipping invalid character id"));
            continue;
        }
        if (ids.contains(id))
            continue;
        ids.append(id);
        restoreSetAside(id);
        if (!isInstalled(id)) {
            logInfo(kCategory, QStringLiteral("recorded but missing on disk, repairing: ") + id);
            enqueue(id);
        }
    }
    for (const QString& id : ids) {
        const auto latest = m_latestVersions.constFind(id);
        if (latest == m_latestVersions.constEnd())
            continue;
        const QString installed = installedVersion(id);
        if (!compareVersions(installed, *latest))
            continue;
        const QString minimum = m_minAppVersions.value(id);
        if (!minimum.isEmpty() && compareVersions(AppManager::clientVersion(), minimum)) {
            logInfo(kCategory, QStringLiteral("%1: needs app %2, not downloading").arg(id, minimum));
            continue;
        }
        logInfo(kCategory, QStringLiteral("%1: update %2 -> %3").arg(id, installed, *latest));
        enqueue(id);
    }
}

void AssetManager::enqueue(const QString& id)
{
    if (!OutsideInput::isValidId(id)) {
        logInfo(kCategory, QStringLiteral("skipping invalid character id"));
        return;
    }
    if (!m_queue.contains(id) && id != m_current)
        m_queue.append(id);
    pump();
}

void AssetManager::pump()
{
    if (m_busy || m_jobReply || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    m_attempts = 0;
    m_busy = true;
    startDownload();
}

void AssetManager::startDownload()
{
    QNetworkReply* reply =
        Network::manager()->get(serverRequest(apiBase() + QStringLiteral("/api/characters/") + m_current));
    Network::capDownload(reply, kMaxPackageBytes, kMaxReplyBytes, scaled(kRequestLimitMs));
    m_jobReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (m_jobReply != reply)
            return;
        m_jobReply = nullptr;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        onDownloadReply(status, reply->readAll(), reply->error() == QNetworkReply::NoError,
                        Network::failureText(reply));
    });
}

QString AssetManager::errorReason(const QByteArray& body, int status)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QString error = object.value(QLatin1String("error")).toString().trimmed();
    const QString code = object.value(QLatin1String("code")).toString().trimmed();
    if (!error.isEmpty() && !code.isEmpty())
        return QStringLiteral("%1 [%2]").arg(error, code);
    if (!error.isEmpty())
        return error;
    return QStringLiteral("HTTP %1").arg(status);
}

void AssetManager::onDownloadReply(int status, const QByteArray& body, bool ok, const QString& errorText)
{
    if (status != 0 && status != 200) {
        failJob(QStringLiteral("download HTTP %1: %2").arg(status).arg(errorReason(body, status)));
        return;
    }
    if (!ok) {
        failJob(QStringLiteral("net: %1").arg(errorText));
        return;
    }
    if (body.isEmpty()) {
        failJob(QStringLiteral("empty response"));
        return;
    }
    QString version;
    QString digest;
    QString error;
    if (!installPackage(body, m_current, version, digest, error)) {
        failJob(error);
        return;
    }
    const QString id = m_current;
    if (!ConfigManager::instance()->recordDownloadedPackage(id, version, digest))
        logInfo(kCategory, QStringLiteral("installed %1 %2 (ledger has no entry to update)").arg(id, version));
    else
        logInfo(kCategory, QStringLiteral("installed %1 version=%2 manifest_sha256=%3").arg(id, version, digest.left(12)));
    emit silentUpdateReady(id, version);
    emit finished(id, true, QString());
    endJob();
}

void AssetManager::failJob(const QString& reason)
{
    if (m_attempts < kMaxRetries) {
        const int delay = m_attempts == 0 ? kFirstRetryMs : kSecondRetryMs;
        ++m_attempts;
        logInfo(kCategory, QStringLiteral("retry %1/%2 in %3ms for %4: %5")
                               .arg(m_attempts)
                               .arg(kMaxRetries)
                               .arg(delay)
                               .arg(m_current, reason));
        const QString id = m_current;
        QTimer::singleShot(scaled(delay), this, [this, id] {
            if (m_busy && m_current == id && !m_jobReply)
                startDownload();
        });
        return;
    }
    const QString id = m_current;
    logWarning(kCategory, QStringLiteral("gave up on %1: %2").arg(id, reason));
    emit finished(id, false, reason);
    endJob();
}

void AssetManager::endJob()
{
    m_current.clear();
    m_busy = false;
    m_attempts = 0;
    pump();
}

} // namespace Core
