#include "content/DownloadManager.h"

#include "core/ServerAddress.h"

namespace Core {

DownloadManager* DownloadManager::instance()
{
    static DownloadManager* manager = new DownloadManager;
    return manager;
}

QString DownloadManager::baseUrl() const
{
    return ServerAddress::withoutTrailingSlash(ServerAddress::instance().downloadBaseUrl());
}

} // namespace Core
