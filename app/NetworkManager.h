#pragma once

#include <QObject>

namespace Core {

// Reachability of the built-in service address, which sets the online state.
class NetworkManager : public QObject
{
    Q_OBJECT
public:
    static NetworkManager* instance();
    // Sends the reachability request and returns at once.
    void ping();

private:
    NetworkManager() = default;
};

} // namespace Core
