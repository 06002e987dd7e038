#include "content/DownloadManager.h"

#include "core/ServerAddress.h"

namespace Core {

DownloadManager* DownloadManager::instance()
{
    static DownloadManager* manager = new DownloadManager;
    return manager;
}

void DownloadManager::setBaseUrl(const QString& url)
{
    m_baseUrl = ServerAddress::withoutTrailingSlash(url);
}

} // namespace Core
