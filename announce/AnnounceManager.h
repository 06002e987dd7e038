#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Core {

// Announcements of the program's server.
class AnnounceManager : public QObject
{
    Q_OBJECT
public:
    static AnnounceManager* instance();

signals:
    void announceReady(const QString& id, const QString& type, const QString& text, const QByteArray& image);

private:
    AnnounceManager() = default;
};

} // namespace Core
