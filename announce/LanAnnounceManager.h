#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Core {

// Announcements exchanged with other copies of the program on the local network.
class LanAnnounceManager : public QObject
{
    Q_OBJECT
public:
    static LanAnnounceManager* instance();

signals:
    void lanAnnounceReceived(const QString& id, const QString& text, const QByteArray& image);

private:
    LanAnnounceManager() = default;
};

} // namespace Core
