#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Core {

// Server announcements, fetched and long-polled from the program's server.
class AnnounceManager : public QObject
{
    Q_OBJECT
public:
    static AnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

signals:
    void announceReady(const QString& id, const QString& type, const QString& text, const QByteArray& image);

private:
    friend class Core::Singleton<AnnounceManager>;
    AnnounceManager() = default;
};

} // namespace Core
