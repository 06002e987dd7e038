#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QTimer;

namespace Core {

// The official announcements of the program's server: a list request at start and every 30 minutes
// and a long poll that the server holds until its version moves on. Announcements whose start lies
// ahead are held (their pictures fetched early) and handed to the store when their time comes; a new
// "disaster" one is also raised at once, once per id across restarts.
class AnnounceManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int RefreshMs = 1'800'000;
    static constexpr int RepollMs = 500;
    static constexpr int RetryMs = 5000;
    // The server holds a poll for a while; past this the connection counts as dead and is replaced.
    static constexpr int WatchTimeoutMs = 120'000;
    static constexpr qint64 MaxJsonBytes = 1024 * 1024;
    static constexpr qint64 MaxPictureBytes = 10 * 1024 * 1024;

    static AnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

    qint64 version() const { return m_version; }
    bool isPending(const QString& id) const { return m_pending.contains(id); }
    int pendingCount() const { return m_pending.size(); }
    bool pendingPictureDone(const QString& id) const { return m_pending.value(id).imageDone; }

signals:
    void announceReady(const QString& id, const QString& type, const QString& text, const QByteArray& image);

private:
    struct PendingAnnounce
    {
        QJsonObject item;
        QString text;
        QByteArray imageBytes;
        bool imageDone = false;
    };

    friend class Core::Singleton<AnnounceManager>;
    AnnounceManager() = default;

    void fetchList();
    void onListReply(QNetworkReply* reply);
    void watch();
    void onWatchReply(QNetworkReply* reply);
    void processAnnouncements(const QJsonArray& array, qint64 now);
    void scheduleAt(const QString& id, qint64 start, qint64 now);
    void dropTimer(const QString& id);
    void flushPending(const QString& id);
    void prefetchImage(const QString& id);
    void deliver(const QJsonObject& item, const QString& text, const QByteArray& bytes);
    void fetchImageAndPublish(const QUrl& url, const QJsonObject& item, const QString& text);
    void publish(const QJsonObject& item, const QString& text, const QByteArray& bytes);

    bool active() const;
    QNetworkReply* get(const QUrl& url, qint64 maxBytes, int timeoutMs);
    // The item's picture on the program's server; empty when it has none or names another place.
    QUrl pictureUrl(const QJsonObject& item) const;
    static qint64 secondsField(const QJsonObject& item, const char* key);
    static qint64 nowSeconds();

    QTimer* m_refreshTimer = nullptr;
    QPointer<QNetworkReply> m_watchReply;
    qint64 m_version = 0;
    QHash<QString, PendingAnnounce> m_pending;
    QHash<QString, QTimer*> m_pendingTimers;
};

} // namespace Core
