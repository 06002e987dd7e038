#pragma once

#include <QObject>

namespace Core {

// Server announcements, fetched and long-polled from the program's server.
class AnnounceManager : public QObject
{
    Q_OBJECT
public:
    static AnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    AnnounceManager() = default;
};

} // namespace Core
