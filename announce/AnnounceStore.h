#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Core {

// The announcements the user has received. For now it keeps only how many are unread.
class AnnounceStore : public QObject
{
    Q_OBJECT
public:
    static AnnounceStore* instance();

    int unreadCount() const { return m_unread; }
    void setUnreadCount(int count);

signals:
    void changed();

private:
    friend class Core::Singleton<AnnounceStore>;
    AnnounceStore() = default;

    int m_unread = 0;
};

} // namespace Core
