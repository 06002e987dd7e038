#include "platform/LanGroup.h"

#include "platform/Backends.h"

#include <QUdpSocket>

namespace Platform {

namespace {
class LanGroupSim final : public LanGroupBackend
{
public:
    bool bind(QUdpSocket& socket) override
    {
        return socket.bind(QHostAddress::LocalHost, m_bindPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }

    quint16 bindPort() const override { return m_bindPort; }

    QString groupName() const override { return QStringLiteral("127.0.0.1:") + QString::number(m_bindPort); }

    void send(QUdpSocket& socket, const QByteArray& datagram) override
    {
        for (const quint16 port : m_groupPorts)
            socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
    }

    QHostAddress serverAddress() const override { return QHostAddress(QHostAddress::LocalHost); }

    void setBindPort(quint16 port) { m_bindPort = port; }
    void setGroupPorts(const QList<quint16>& ports) { m_groupPorts = ports; }

private:
    quint16 m_bindPort = LanGroup::GroupPort;
    QList<quint16> m_groupPorts;
};

LanGroupSim& sim()
{
    static LanGroupSim backend;
    return backend;
}
} // namespace

LanGroupBackend& simLanGroup()
{
    return sim();
}

void LanGroup::simSetBindPort(quint16 port)
{
    sim().setBindPort(port);
}

void LanGroup::simSetGroupPorts(const QList<quint16>& ports)
{
    sim().setGroupPorts(ports);
}

} // namespace Platform
