#include "core/Network.h"

#include "core/Singleton.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace Core::Network {

QNetworkAccessManager* manager()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    return Singleton<QNetworkAccessManager>::lasting();
}

QNetworkReply* capBody(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs)
{
    const auto abortWhen = [reply](bool overCap) {
        if (overCap && reply->isRunning())
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBodyBytes, abortWhen] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        abortWhen(announced.isValid() && announced.toLongLong() > maxBodyBytes);
    });
    // Nobody reads before the reply finishes, so the unread bytes are all the body received so far.
    QObject::connect(reply, &QIODevice::readyRead, reply,
                     [reply, maxBodyBytes, abortWhen] { abortWhen(reply->bytesAvailable() > maxBodyBytes); });
    // A whole-request deadline rather than an idle one: a body dripping a byte at a time ends too.
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, reply, [abortWhen] { abortWhen(true); });
    return reply;
}

QNetworkReply* get(const QNetworkRequest& request, qint64 maxBodyBytes, int timeoutMs)
{
    return capBody(manager()->get(request), maxBodyBytes, timeoutMs);
}

} // namespace Core::Network
