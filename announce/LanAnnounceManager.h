#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Core {

// Announcements between copies of the program on the local network.
class LanAnnounceManager : public QObject
{
    Q_OBJECT
public:
    static LanAnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

signals:
    void lanAnnounceReceived(const QString& id, const QString& text, const QByteArray& image);

private:
    friend class Core::Singleton<LanAnnounceManager>;
    LanAnnounceManager() = default;
};

} // namespace Core
