#include "server/CatalogFiles.h"

#include "server/StandInHttpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonObject>

namespace StandIn {

void sendFileCatalog(const HttpServer& server, httplib::Response& res, const QString& catalogFile,
                     const QString& member, const QString& filesFolder, bool recursive)
{
    if (server.sendDataJson(res, catalogFile))
        return;
    const QDir root(server.dataDir() + QLatin1Char('/') + filesFolder);
    QJsonObject files;
    QDirIterator it(root.path(), QDir::Files, recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        const QByteArray bytes = server.dataFile(filesFolder + QLatin1Char('/') + name);
        files.insert(name, QJsonObject{
                               {QStringLiteral("sha256"),
                                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
                               {QStringLiteral("size"), double(bytes.size())},
                           });
    }
    HttpServer::sendJson(res, QJsonDocument(QJsonObject{{member, files}}));
}

} // namespace StandIn
