#include "app/NetworkManager.h"

#include "core/AppManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Core {

namespace {
constexpr char kServiceBaseUrl[] = "https://service.mossbell.app";
constexpr qint64 kMaxReplyBytes = 64 * 1024;
} // namespace

NetworkManager* NetworkManager::instance()
{
    return Core::Singleton<NetworkManager>::lasting();
}

NetworkManager::NetworkManager()
    : m_network(new QNetworkAccessManager(this))
{
    connect(m_network, &QNetworkAccessManager::finished, this, &NetworkManager::onNetworkReply);
}

QString NetworkManager::serviceBaseUrl()
{
    const QString override = qEnvironmentVariable("MB_SERVICE_URL");
    return override.isEmpty() ? QString::fromLatin1(kServiceBaseUrl) : override;
}

void NetworkManager::ping()
{
    m_network->get(QNetworkRequest(QUrl(serviceBaseUrl() + QStringLiteral("/ping"))));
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
    const QJsonDocument doc = QJsonDocument::fromJson(reply->read(kMaxReplyBytes));
    if (!doc.isObject())
        return;
    const QJsonObject object = doc.object();
    if (object.contains(QLatin1String("version")))
        emit versionUpdateAvailable(object.value(QLatin1String("version")).toString(),
                                    object.value(QLatin1String("url")).toString());
}

} // namespace Core
