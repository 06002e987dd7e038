#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

class QNetworkReply;

namespace Core {

// The reachability request to the built-in service address, and the online state it sets.
class NetworkManager : public QObject
{
    Q_OBJECT
public:
    static NetworkManager* instance();

    void ping();
    bool isOnline() const { return m_online; }

signals:
    void networkStatusChanged(bool online);
    void versionUpdateAvailable(QString version, QString url);

private slots:
    void onNetworkReply(QNetworkReply* reply);

private:
    friend class Core::Singleton<NetworkManager>;
    NetworkManager() = default;

    bool m_online = false;
};

} // namespace Core
