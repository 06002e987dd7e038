#include "core/ServerAddress.h"

#include "content/DownloadManager.h"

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
    Core::DownloadManager::instance()->setBaseUrl(url);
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
