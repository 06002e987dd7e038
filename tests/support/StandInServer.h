#pragma once

#include "server/StandInHttpServer.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace Test {

// The stand-in server in the test process, on 127.0.0.1 with a free port, serving every route of
// the stand-in over a data folder (a fresh empty one unless given). Stops when it goes out of scope.
class StandInServer
{
public:
    explicit StandInServer(const QString& dataDir = QString());
    ~StandInServer();

    QString baseUrl() const;
    int port() const { return m_server->port(); }
    QString dataDir() const { return m_server->dataDir(); }
    // Writes a file into the data folder (folders created), for routes that serve it.
    void writeDataFile(const QString& relative, const QByteArray& content) const;

    StandIn::HttpServer& server() { return *m_server; }

    // Fault switches for paths starting with `pathPrefix` (empty: every path).
    void setDelay(const QString& pathPrefix, int ms);
    void setStatus(const QString& pathPrefix, int status);
    void setTruncated(const QString& pathPrefix);
    void setOversized(const QString& pathPrefix, qint64 bytes);
    void setFault(const QString& pathPrefix, const StandIn::Fault& fault) { m_server->setFault(pathPrefix, fault); }
    void clearFaults() { m_server->clearFaults(); }

    QList<StandIn::RecordedRequest> requests() const { return m_server->requests(); }

private:
    QTemporaryDir m_ownData;
    std::unique_ptr<StandIn::HttpServer> m_server;
};

} // namespace Test
