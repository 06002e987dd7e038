#pragma once

#include "content/CatalogIndex.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkReply;
class QTimer;

namespace Core {

// The machine the shop-art and content-pack clients share: a first catalogue fetch some seconds
// after start and one every 30 minutes, two retries of a failed catalogue (5 s, then 15 s), and
// downloads of everything the store reports pending, started at once, one per file, verified
// against the catalogue's size and digest before the store gets them. No request while the
// program runs without its server.
class CatalogClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefetchMs = 1'800'000;
    static constexpr int kFirstRetryMs = 5'000;
    static constexpr int kSecondRetryMs = 15'000;
    static constexpr int kMaxRetries = 2;

    // Once per process.
    void start();
    // Asks for the catalogue now, as the timers do (also for tests).
    void fetchCatalog();

    // Tests run the client's clock faster: every delay and time limit is multiplied by `scale`.
    void setTimeScale(double scale) { m_timeScale = scale; }

protected:
    // What differs between the clients.
    struct Traits
    {
        QString category;          // of the log lines
        int firstFetchMs;          // after start
        QString catalogPath;       // of the catalogue request
        QString member;            // the catalogue reply's object of entries
        QString filePathPrefix;    // download path of an entry without "url", before its name
        QString fileKind;          // names the failed download in "<kind> net err <code> <name>"
    };

    explicit CatalogClient(Traits traits);

    virtual void takeCatalog(const QList<CatalogEntry>& entries) = 0;
    virtual QList<CatalogEntry> pendingDownloads() = 0;
    // False when the store refused or could not write the file.
    virtual bool storeFile(const QString& rel, const QByteArray& body, const QString& sha256) = 0;
    virtual void fileStored(const QString& rel);

    void log(const QString& message) const;

private:
    int scaled(int ms) const;
    void onCatalogReply(QNetworkReply* reply);
    void scheduleRetry();
    void downloadPending();
    void downloadFile(const CatalogEntry& entry);
    void onFileReply(const CatalogEntry& entry, QNetworkReply* reply);

    Traits m_traits;
    bool m_started = false;
    QTimer* m_timer = nullptr;
    QSet<QString> m_inFlight;
    int m_retries = 0;
    double m_timeScale = 1.0;
};

} // namespace Core
