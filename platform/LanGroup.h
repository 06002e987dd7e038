#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

class QUdpSocket;

// Where the LAN peers meet. Desktop: the multicast group 239.255.77.99, port 45678, on the default
// interface with loopback on, so a peer hears its own datagrams; the picture server listens on every
// IPv4 address. Sim: a loopback stand-in for the group, so no test puts a datagram on a real network:
// the socket binds 127.0.0.1 at the port the test gives, a datagram "to the group" goes to each
// loopback port of the test's list (the sender's own among them), and the picture server listens on
// 127.0.0.1 only.
namespace Platform::LanGroup {

inline constexpr char GroupAddress[] = "239.255.77.99";
constexpr quint16 GroupPort = 45678;

// Binds the socket where the group's datagrams arrive and joins the group. False when the bind failed.
bool bind(QUdpSocket& socket);
// The port bind() uses.
quint16 bindPort();
// "address:port" of the group, for the log.
QString groupName();
// Sends one datagram to every member of the group; write errors are the caller's to ignore.
void send(QUdpSocket& socket, const QByteArray& datagram);
// The address the picture server listens on.
QHostAddress serverAddress();

// Sim backend: the port the next bind() takes, and the loopback ports that make up the group.
void simSetBindPort(quint16 port);
void simSetGroupPorts(const QList<quint16>& ports);

} // namespace Platform::LanGroup

namespace Platform {

class LanGroupBackend
{
public:
    virtual ~LanGroupBackend() = default;
    virtual bool bind(QUdpSocket& socket) = 0;
    virtual quint16 bindPort() const = 0;
    virtual QString groupName() const = 0;
    virtual void send(QUdpSocket& socket, const QByteArray& datagram) = 0;
    virtual QHostAddress serverAddress() const = 0;
};

} // namespace Platform
