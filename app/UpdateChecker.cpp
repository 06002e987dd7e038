#include "app/UpdateChecker.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/ServerAddress.h"
#include "core/VersionCompare.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
const QString& kCategory = LogCategory::UpdateCheck;
constexpr qint64 kMaxReplyBytes = 64 * 1024;
} // namespace

namespace UpdateChecker {

void onVersionReply(QNetworkReply* reply, const std::function<void(const QString& latest)>& onNewer)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        logDebug(kCategory, QStringLiteral("net err %1 (%2)").arg(int(reply->error())).arg(Core::Network::failureDetail(reply)));
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    const QString latest = object.value(QLatin1String("latest")).toString();
    logDebug(kCategory, QStringLiteral("latest=") + latest);
    if (latest.isEmpty())
        return;
    const QString current = Core::ConfigManager::appVersion();
    const bool newer = compareVersions(current, latest);
    logDebug(kCategory, QStringLiteral("current=") + current + QStringLiteral(" hasUpdate=")
                            + (newer ? QStringLiteral("true") : QStringLiteral("false")));
    if (!newer)
        return;
    const QString ignored = Core::ConfigManager::instance()->read(Core::Keys::ignoredUpdateVersion);
    logDebug(kCategory, QStringLiteral("ignored=") + ignored);
    if (latest == ignored)
        return;
    logDebug(kCategory, QStringLiteral("HAS UPDATE latest=") + latest);
    if (onNewer)
        onNewer(latest);
}

void checkForUpdate(QObject* context, const std::function<void(const QString& latest)>& onNewer)
{
    const QString base = ServerAddress::instance().serverBaseUrl();
    if (!context || base.isEmpty())
        return;
    QNetworkReply* reply = Core::Network::get(
        QNetworkRequest(QUrl(base + QStringLiteral("/api/version"), QUrl::TolerantMode)), kMaxReplyBytes,
        kTimeoutMs);
    // Owned by the context, so a context destroyed first takes the request with it.
    reply->setParent(context);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, onNewer] { onVersionReply(reply, onNewer); });
}

} // namespace UpdateChecker
