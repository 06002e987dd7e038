#include "platform/LanGroup.h"

#include "platform/Backends.h"

namespace Platform::LanGroup {

bool bind(QUdpSocket& socket)
{
    return backends().lanGroup.bind(socket);
}

quint16 bindPort()
{
    return backends().lanGroup.bindPort();
}

QString groupName()
{
    return backends().lanGroup.groupName();
}

void send(QUdpSocket& socket, const QByteArray& datagram)
{
    backends().lanGroup.send(socket, datagram);
}

QHostAddress serverAddress()
{
    return backends().lanGroup.serverAddress();
}

} // namespace Platform::LanGroup
