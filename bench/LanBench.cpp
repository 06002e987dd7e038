// Prints what the LAN peer costs on this machine, over the loopback stand-in for the group:
//   - reassembling a 153,600-byte picture from its 774 datagrams (six passes, each in shuffled order);
//   - pulling a 20 MiB picture from one peer to another over TCP.
// Time is wall time from the first datagram (or the send) to the delivery; memory is the process's
// peak resident size before and after, sender and receiver being in this one process.
#include "announce/LanAnnounceManager.h"
#include "app/Application.h"
#include "announce/LanWire.h"
#include "platform/LanGroup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using Core::LanAnnounceManager;
namespace LanWire = Core::LanWire;

namespace {

long statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

std::unique_ptr<LanAnnounceManager> startedPeer(quint16 port)
{
    Platform::LanGroup::simSetBindPort(port);
    auto peer = std::make_unique<LanAnnounceManager>();
    peer->start();
    return peer;
}

QByteArray picture(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    std::mt19937 random(3);
    for (char& byte : data)
        byte = char(random() & 0xFF);
    return data;
}

bool waitFor(const bool& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done;
}

int benchReassembly()
{
    const quint16 port = freeUdpPort();
    auto peer = startedPeer(port);
    const QByteArray image = picture(int(LanWire::MaxPartsPictureBytes));
    const QList<QByteArray> parts = LanWire::buildParts(QStringLiteral("{bench}"), 1, QByteArray(), image);
    QList<QByteArray> datagrams;
    std::mt19937 shuffle(11);
    for (int pass = 0; pass < 6; ++pass) {
        QList<QByteArray> order = parts;
        std::shuffle(order.begin(), order.end(), shuffle);
        datagrams += order;
    }
    bool done = false;
    QObject::connect(peer.get(), &LanAnnounceManager::lanAnnounceReceived,
                     [&](const QString&, const QString&, const QByteArray& got) { done = got == image; });
    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    const long peakBefore = statusKiB("VmHWM:");
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    int sent = 0;
    // Batches that fit a small socket buffer, so loopback drops none.
    for (const QByteArray& datagram : qAsConst(datagrams)) {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
        if (++sent % 64 == 0)
            QCoreApplication::processEvents();
    }
    const bool ok = waitFor(done, 5000);
    std::printf("reassembly of %d bytes from %d datagrams out of order: %s in %.1f ms, CPU %.1f ms, peak RSS %ld -> %ld KiB\n",
                image.size(), int(datagrams.size()), ok ? "delivered" : "NOT delivered", timer.nsecsElapsed() / 1e6,
                (cpuSeconds() - cpuBefore) * 1000, peakBefore, statusKiB("VmHWM:"));
    return ok ? 0 : 1;
}

int benchPull()
{
    const quint16 senderPort = freeUdpPort();
    const quint16 receiverPort = freeUdpPort();
    auto sender = startedPeer(senderPort);
    auto receiver = startedPeer(receiverPort);
    Platform::LanGroup::simSetGroupPorts({receiverPort});
    QByteArray image = picture(int(LanWire::MaxPictureBytes));
    bool done = false;
    QObject::connect(receiver.get(), &LanAnnounceManager::lanAnnounceReceived,
                     [&](const QString&, const QString&, const QByteArray& got) { done = got == image; });
    const long rssBefore = statusKiB("VmRSS:");
    const long peakBefore = statusKiB("VmHWM:");
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    sender->sendImage(QStringLiteral("bench"), image);
    const bool ok = waitFor(done, 30000);
    std::printf("pull of %d bytes over loopback: %s in %.1f ms, CPU %.1f ms, RSS %ld KiB before (the picture "
                "included), peak %ld -> %ld KiB\n",
                image.size(), ok ? "delivered" : "NOT delivered", timer.nsecsElapsed() / 1e6,
                (cpuSeconds() - cpuBefore) * 1000, rssBefore, peakBefore, statusKiB("VmHWM:"));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // A throw-away profile and the loopback group: the bench never touches the user's settings or the network.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("MB_PLATFORM", "sim");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App::setUpApplication(app);
    const int reassembly = benchReassembly();
    return benchPull() | reassembly;
}
