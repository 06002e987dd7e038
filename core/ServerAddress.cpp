#include "core/ServerAddress.h"

#include "core/EnvironmentOverrides.h"

namespace {

// The environment's say over the addresses, read on the first ask (start-up's address step) and
// fixed for the life of the process.
struct AddressOverrides
{
    QString server = Env::text(Env::ServerUrl);
    QString service = Env::text(Env::ServiceUrl);
};

const AddressOverrides& overrides()
{
    static const AddressOverrides read;
    return read;
}

} // namespace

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
    return overrides().server;
}

QString ServerAddress::serviceBaseUrl()
{
    const QString& service = overrides().service;
    return service.isEmpty() ? QString::fromLatin1(kDefaultServiceBaseUrl) : service;
}
