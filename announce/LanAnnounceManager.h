#pragma once

#include <QObject>

namespace Core {

// Announcements between copies of the program on the local network.
class LanAnnounceManager : public QObject
{
    Q_OBJECT
public:
    static LanAnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    LanAnnounceManager() = default;
};

} // namespace Core
