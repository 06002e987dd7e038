#include "platform/LanGroup.h"

#include "platform/Backends.h"

#include <QUdpSocket>

namespace Platform {

namespace {
class LanGroupDesktop final : public LanGroupBackend
{
public:
    bool bind(QUdpSocket& socket) override
    {
        // Several copies on one machine share the port.
        if (!socket.bind(QHostAddress::AnyIPv4, LanGroup::GroupPort,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            return false;
        socket.joinMulticastGroup(m_group);
        return true;
    }

    quint16 bindPort() const override { return LanGroup::GroupPort; }

    QString groupName() const override
    {
        return QString::fromLatin1(LanGroup::GroupAddress) + QLatin1Char(':') + QString::number(LanGroup::GroupPort);
    }

    void send(QUdpSocket& socket, const QByteArray& datagram) override
    {
        socket.writeDatagram(datagram, m_group, LanGroup::GroupPort);
    }

    QHostAddress serverAddress() const override { return QHostAddress(QHostAddress::AnyIPv4); }

private:
    const QHostAddress m_group{QString::fromLatin1(LanGroup::GroupAddress)};
};
} // namespace

LanGroupBackend& desktopLanGroup()
{
    static LanGroupDesktop backend;
    return backend;
}

} // namespace Platform
