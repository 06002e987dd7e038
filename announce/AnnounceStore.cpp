#include "announce/AnnounceStore.h"

#include <algorithm>

namespace Core {

AnnounceStore* AnnounceStore::instance()
{
    return Core::Singleton<AnnounceStore>::resettable();
}

void AnnounceStore::setUnreadCount(int count)
{
    count = std::max(0, count);
    if (count == m_unread)
        return;
    m_unread = count;
    emit changed();
}

} // namespace Core
