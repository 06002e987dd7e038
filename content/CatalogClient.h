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
// downloads of what the store reports pending, a few at a time within a byte budget, one per file,
// verified against the catalogue's size and digest before the store gets them, the store's index
// written once per batch, and no more stored than the store's cap. No request while the program
// runs without its server.
class CatalogClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefetchMs = 1'800'000;
    static constexpr int kFirstRetryMs = 5'000;
    static constexpr int kSecondRetryMs = 15'000;
    static constexpr int kMaxRetries = 2;
    static constexpr int kMaxInFlight = 4;
    // What the downloads under way may hold at most, by their caps (one runs whatever its cap).
    static constexpr qint64 kInFlightBytes = 32 * 1024 * 1024;
    // What one store keeps at most: the catalogue's files past it are not downloaded.
    static constexpr qint64 kStoreCapBytes = 512 * 1024 * 1024;
    // While a batch runs, its index is written at least this often.
    static constexpr int kIndexFlushMs = 5'000;
    // What a batch leaves free on the store's file system for the rest of the program: the smaller of
    // these. A batch that would go below it, or whose write finds no room, stops.
    static constexpr qint64 kReserveBytes = 64 * 1024 * 1024;
    static constexpr int kReservePercent = 5;
    // The reserve of a file system of that size.
    static qint64 reserveFor(qint64 totalBytes);

    // Once per process.
    void start();
    // Asks for the catalogue now, as the timers do (also for tests).
    void fetchCatalog();

    // Tests run the client's clock faster: every delay and time limit is multiplied by `scale`.
    void setTimeScale(double scale) { m_timeScale = scale; }
    // Tests use a smaller store cap.
    void setStoreCap(qint64 bytes) { m_storeCap = bytes; }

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
    virtual QString storeFolder() const = 0;
    // False when the store refused or could not write the file; why it could not goes to *error.
    virtual bool storeFile(const QString& rel, const QByteArray& body, const QString& sha256, QString* error) = 0;
    virtual void fileStored(const QString& rel);
    virtual void holdIndexSaves(bool held) = 0;

    void log(const QString& message) const;

private:
    int scaled(int ms) const;
    void onCatalogReply(QNetworkReply* reply);
    void scheduleRetry();
    void downloadPending();
    void limitToStoreCap(const QList<CatalogEntry>& entries);
    void pump();
    bool downloadFile(const CatalogEntry& entry);
    void onFileReply(const CatalogEntry& entry, qint64 cap, QNetworkReply* reply);
    void settle();
    void stopForWantOfSpace(const CatalogEntry& entry, const QString& why);

    Traits m_traits;
    bool m_started = false;
    QTimer* m_timer = nullptr;
    QList<CatalogEntry> m_queue;
    QSet<QString> m_queued;
    QSet<QString> m_inFlight;
    qint64 m_inFlightBytes = 0;
    // Entries of the catalogue past the store cap, and the bytes its entries of no declared size have taken.
    QSet<QString> m_overCap;
    qint64 m_declaredBytes = 0;
    qint64 m_unsizedBytes = 0;
    bool m_batchOpen = false;
    bool m_stoppedForSpace = false;   // until the next catalogue
    qint64 m_lastFlushMs = 0;
    int m_retries = 0;
    double m_timeScale = 1.0;
    qint64 m_storeCap = kStoreCapBytes;
};

} // namespace Core
