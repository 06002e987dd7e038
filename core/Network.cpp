#include "core/Network.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace Core::Network {

namespace {
// Every request asks for the body as it is. Left to itself the toolkit asks for gzip and inflates what
// comes before the cap sees a byte, so a reply of a few megabytes could unpack to gigabytes in memory;
// unpacked, the bytes the cap counts are the bytes that arrive.
class IdentityEncodingManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        QNetworkRequest plain(request);
        plain.setRawHeader("Accept-Encoding", "identity");
        return QNetworkAccessManager::createRequest(op, plain, outgoingData);
    }
};
} // namespace

QNetworkAccessManager* manager()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    static QNetworkAccessManager* const shared = newManager(nullptr);
    return shared;
}

QNetworkAccessManager* newManager(QObject* parent)
{
    return new IdentityEncodingManager(parent);
}

namespace {
// Set on a reply aborted for its size: the cap it passed.
const char* const kPassedCap = "mbPassedCap";

// A reply out of time: aborted without the cap's mark, so the log tells the two apart.
void abortRunning(QNetworkReply* reply)
{
    if (reply->isRunning())
        reply->abort();
}

void abortOverCap(QNetworkReply* reply, qint64 size, qint64 cap)
{
    if (size <= cap || !reply->isRunning())
        return;
    reply->setProperty(kPassedCap, cap);
    reply->abort();
}

// Aborts `reply` once its announced or received body passes what `cap` says for it now.
void capWith(QNetworkReply* reply, const std::function<qint64()>& cap)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            abortOverCap(reply, announced.toLongLong(), cap());
    });
    // Nobody reads before the reply finishes, so the unread bytes are all the body received so far.
    QObject::connect(reply, &QIODevice::readyRead, reply,
                     [reply, cap] { abortOverCap(reply, reply->bytesAvailable(), cap()); });
}
} // namespace

QString failureText(const QNetworkReply* reply)
{
    const QVariant cap = reply->property(kPassedCap);
    if (cap.isValid())
        return QStringLiteral("the body passed the cap of %1 bytes").arg(cap.toLongLong());
    return reply->errorString();
}

QString failureDetail(const QNetworkReply* reply)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    return (name ? QLatin1String(name) : QLatin1String("UnknownNetworkError")) + QStringLiteral(": ")
           + failureText(reply);
}

QNetworkReply* capBody(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs)
{
    capWith(reply, [maxBodyBytes] { return maxBodyBytes; });
    // A whole-request deadline rather than an idle one: a body dripping a byte at a time ends too.
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, reply, [reply] { abortRunning(reply); });
    return reply;
}

QNetworkReply* capDownload(QNetworkReply* reply, qint64 maxBodyBytes, qint64 maxErrorBodyBytes, int idleMs)
{
    capWith(reply, [reply, maxBodyBytes, maxErrorBodyBytes] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() && status.toInt() != 200 ? maxErrorBodyBytes : maxBodyBytes;
    });
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setTimerType(Qt::PreciseTimer);
    idle->setInterval(idleMs);
    QObject::connect(idle, &QTimer::timeout, reply, [reply] { abortRunning(reply); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, idle, [idle] { idle->start(); });
    QObject::connect(reply, &QNetworkReply::finished, idle, &QTimer::stop);
    idle->start();
    return reply;
}

bool wasCutAtCap(const QNetworkReply* reply)
{
    return reply->property(kPassedCap).isValid();
}

QNetworkReply* get(const QNetworkRequest& request, qint64 maxBodyBytes, int timeoutMs)
{
    return capBody(manager()->get(request), maxBodyBytes, timeoutMs);
}

} // namespace Core::Network
