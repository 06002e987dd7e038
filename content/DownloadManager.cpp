#include "content/DownloadManager.h"

#include "core/ServerAddress.h"

namespace Core {

DownloadManager* DownloadManager::instance()
{
    return Core::Singleton<DownloadManager>::lasting();
}

QString DownloadManager::baseUrl() const
{
    return ServerAddress::withoutTrailingSlash(ServerAddress::instance().downloadBaseUrl());
}

} // namespace Core
