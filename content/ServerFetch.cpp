#include "content/ServerFetch.h"

#include "core/Network.h"
#include "core/ServerAddress.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>

#include <cmath>

namespace Core::ServerFetch {

QString baseUrl()
{
    return ServerAddress::instance().serverBaseUrl();
}

QUrl downloadUrl(const QString& base, const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")))
        return {};
    const QUrl origin(base);
    const QUrl url(base + path, QUrl::TolerantMode);
    if (!origin.isValid() || !url.isValid() || url.scheme() != origin.scheme() || url.host() != origin.host()
        || url.port() != origin.port() || url.userInfo() != origin.userInfo())
        return {};
    return url;
}

void get(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject* context,
         std::function<void(QNetworkReply*)> done)
{
    QNetworkReply* reply = Network::get(QNetworkRequest(url), maxBytes, timeoutMs);
    // Released even when `context` has gone before the reply ended.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] { done(reply); });
}

int scaled(int ms, double scale)
{
    return qMax(1, int(std::lround(ms * scale)));
}

} // namespace Core::ServerFetch
