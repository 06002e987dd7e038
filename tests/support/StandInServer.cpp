#include "tests/support/StandInServer.h"

#include "core/Network.h"
#include "server/Routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QtTest>

namespace Test {

StandInServer::StandInServer(const QString& dataDir)
    : m_server(std::make_unique<StandIn::HttpServer>(dataDir.isEmpty() ? m_ownData.path() : dataDir))
{
    StandIn::installRoutes(*m_server);
    if (m_server->start(QStringLiteral("127.0.0.1"), 0) < 0)
        qFatal("stand-in server: cannot bind a loopback port");
}

StandInServer::~StandInServer()
{
    // The program's kept-alive connections would hold the server's workers until their timeout.
    Core::Network::manager()->clearConnectionCache();
    m_server->stop();
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_server->port());
}

void StandInServer::writeDataFile(const QString& relative, const QByteArray& content) const
{
    const QString path = dataDir() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("stand-in server: cannot write a data file");
}

void StandInServer::setDelay(const QString& pathPrefix, int ms)
{
    StandIn::Fault fault;
    fault.delayMs = ms;
    m_server->setFault(pathPrefix, fault);
}

void StandInServer::setStatus(const QString& pathPrefix, int status)
{
    StandIn::Fault fault;
    fault.status = status;
    m_server->setFault(pathPrefix, fault);
}

void StandInServer::setTruncated(const QString& pathPrefix)
{
    StandIn::Fault fault;
    fault.truncate = true;
    m_server->setFault(pathPrefix, fault);
}

void StandInServer::setOversized(const QString& pathPrefix, qint64 bytes)
{
    StandIn::Fault fault;
    fault.oversizeBytes = bytes;
    m_server->setFault(pathPrefix, fault);
}

} // namespace Test
