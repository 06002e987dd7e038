#include "content/DownloadManager.h"

#include "core/ServerAddress.h"

namespace Core {

DownloadManager* DownloadManager::instance()
{
    return Core::Singleton<DownloadManager>::lasting();
}

void DownloadManager::setBaseUrl(const QString& url)
{
    m_baseUrl = ServerAddress::withoutTrailingSlash(url);
}

} // namespace Core
