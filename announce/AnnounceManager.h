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
// ahead are held and handed to the store when their time comes, the pictures of those due within ten
// minutes fetched early within a count and byte budget (the others' when they come due); a new
// "disaster" one is also raised at once, once per id across restarts. A failed list is asked again
// after 1, 2, 4 ... minutes up to 30, and the poll waits 5 s after an unusable answer, doubling to 60 s.
class AnnounceManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int RefreshMs = 1'800'000;
    static constexpr int RepollMs = 500;
    // The server holds a poll for a while; past this the connection counts as dead and is replaced.
    static constexpr int WatchTimeoutMs = 120'000;
    static constexpr qint64 MaxJsonBytes = 1024 * 1024;
    static constexpr qint64 MaxPictureBytes = 10 * 1024 * 1024;
    static constexpr qint64 PrefetchAheadSeconds = 600;
    static constexpr int PrefetchMax = 6;
    // Pictures held early, with those under way counted at their cap.
    static constexpr qint64 PrefetchBytes = 32 * 1024 * 1024;
    static constexpr int ListRetryFirstMs = 60'000;
    static constexpr int WatchBackoffFirstMs = 5'000;
    static constexpr int WatchBackoffMaxMs = 60'000;

    // The waits after `failures` failed lists in a row, and after as many unusable poll answers.
    static int listRetryMs(int failures);
    static int watchBackoffMs(int failures);

    static AnnounceManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

    qint64 version() const { return m_version; }
    bool isPending(const QString& id) const { return m_pending.contains(id); }
    int pendingCount() const { return m_pending.size(); }
    bool pendingPictureDone(const QString& id) const { return m_pending.value(id).imageDone; }
    // Prefetched pictures held, and prefetches under way.
    int prefetchCount() const { return m_prefetchHeld + m_prefetchesRunning; }
    qint64 prefetchedBytes() const { return m_prefetchedBytes; }

    // Tests run the retry and back-off waits faster: each is multiplied by `scale`.
    void setTimeScale(double scale) { m_timeScale = scale; }

signals:
    void announceReady(const QString& id, const QString& type, const QString& text, const QByteArray& image);

private:
    struct PendingAnnounce
    {
        QJsonObject item;
        QString text;
        QByteArray imageBytes;
        bool imageDone = false;
        bool prefetching = false;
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
    void prefetchDue();
    void prefetchImage(const QString& id);
    void releasePrefetch(const PendingAnnounce& entry);
    int scaled(int ms) const;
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
    QTimer* m_prefetchTimer = nullptr;
    int m_prefetchHeld = 0;
    int m_prefetchesRunning = 0;
    qint64 m_prefetchedBytes = 0;
    QTimer* m_listRetryTimer = nullptr;
    int m_listFailures = 0;
    int m_watchFailures = 0;
    double m_timeScale = 1.0;
};

} // namespace Core
