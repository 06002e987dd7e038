#include "core/ServerAddress.h"

#include "core/EnvironmentOverrides.h"

ServerAddress& ServerAddress::instance()
{
    return *Core::Singleton<ServerAddress>::lasting();
}

QString ServerAddress::withoutTrailingSlash(const QString& url)
{
    return url.endsWith(QLatin1Char('/')) ? url.left(url.size() - 1) : url;
}

void ServerAddress::setServerBaseUrl(const QString& url)
{
    m_serverBaseUrl = withoutTrailingSlash(url);
}

void ServerAddress::setDownloadBaseUrl(const QString& url)
{
    m_downloadBaseUrl = url;
}

QString ServerAddress::resolve(const QString& stored, bool mockMode, const QString& environmentOverride)
{
    QString address = stored;
    if (address == QLatin1String(kPreviousDefaultBaseUrl))
        address = QString::fromLatin1(kDefaultBaseUrl);
    if (!environmentOverride.isEmpty())
        return environmentOverride;
    if (mockMode)
        return {};
    if (address.isEmpty())
        address = QString::fromLatin1(kDefaultBaseUrl);
    return address;
}

QString ServerAddress::serverUrlOverride()
{
    return Env::once(Env::ServerUrl);
}

QString ServerAddress::serviceBaseUrl()
{
    const QString service = Env::once(Env::ServiceUrl);
    return service.isEmpty() ? QString::fromLatin1(kDefaultServiceBaseUrl) : service;
}
