#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

namespace Core {

// Process-wide values: the online state, the client version and the save on exit.
class AppManager : public QObject
{
    Q_OBJECT
public:
    static AppManager* instance();

    void setOnline(bool online);
    bool isOnline() const { return m_online; }
    static QString clientVersion();
    void saveSettings();

signals:
    void networkStatusChanged(bool online);

private:
    friend class Core::Singleton<AppManager>;
    AppManager() = default;
    bool m_online = false;
};

} // namespace Core
