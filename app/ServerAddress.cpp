#include "app/ServerAddress.h"

ServerAddress& ServerAddress::instance()
{
    static ServerAddress* holder = new ServerAddress;
    return *holder;
}

void ServerAddress::setServerBaseUrl(const QString& url)
{
    m_serverBaseUrl = url.endsWith(QLatin1Char('/')) ? url.left(url.size() - 1) : url;
}

void ServerAddress::setDownloadBaseUrl(const QString& url)
{
    m_downloadBaseUrl = url;
}
