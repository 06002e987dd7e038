#include "app/NetworkManager.h"

#include "core/AppManager.h"
#include "core/Network.h"
#include "core/ServerAddress.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Core {

namespace {
constexpr qint64 kMaxReplyBytes = 64 * 1024;
} // namespace

NetworkManager* NetworkManager::instance()
{
    return Core::Singleton<NetworkManager>::lasting();
}

void NetworkManager::ping()
{
    const QUrl url(ServerAddress::serviceBaseUrl() + QStringLiteral("/ping"));
    QNetworkReply* reply = Network::get(QNetworkRequest(url), kMaxReplyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onNetworkReply(reply); });
}

void NetworkManager::onNetworkReply(QNetworkReply* reply)
{
    const bool online = reply->error() == QNetworkReply::NoError;
    m_online = online;
    AppManager::instance()->setOnline(online);
    emit networkStatusChanged(online);
    reply->deleteLater();
    if (!online)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    if (!doc.isObject())
        return;
    const QJsonObject object = doc.object();
    if (object.contains(QLatin1String("version")))
        emit versionUpdateAvailable(object.value(QLatin1String("version")).toString(),
                                    object.value(QLatin1String("url")).toString());
}

} // namespace Core
