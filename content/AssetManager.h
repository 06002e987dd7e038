#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;

namespace Core {

// One entry of a package manifest's "files".
struct ManifestFile
{
    QString path;
    qint64 size = 0;
    QString sha256;   // lower case
};

struct PackageManifest
{
    bool ok = false;
    QString error;    // the first failed check
    int manifestVersion = 0;
    QString id;
    QString version;
    QString minAppVersion;
    QList<ManifestFile> files;
};

// Keeps the character folders in step with the program's server: once per run it asks for the
// current package versions and downloads, one at a time, what is missing or out of date. The
// installer (the static part) unpacks a package into a staging folder beside the character's, checks
// it against its manifest and only then swaps it in, so a failed install leaves the old folder whole.
class AssetManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckDelayMs = 8000;
    // Ends the version check as a whole, and a package download once no byte came for this long.
    static constexpr int kRequestLimitMs = 8000;
    static constexpr int kFirstRetryMs = 5000;
    static constexpr int kSecondRetryMs = 15000;
    static constexpr int kMaxRetries = 2;
    static constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxReplyBytes = 64 * 1024;   // version answers and error bodies
    static constexpr int kMaxArchiveEntries = 4096;
    static constexpr qint64 kMaxUnpackedBytes = 256 * 1024 * 1024;
    static constexpr int kExtractDeadlineMs = 30'000;

    static AssetManager* instance();

    // Called once by start-up; schedules the one version check of the run.
    void start();

    // Tests run the updater's clock faster: every delay and limit is multiplied by `scale`, while the
    // log lines keep naming the nominal delays.
    void setTimeScale(double scale) { m_timeScale = scale; }

    // The installer. On false `error` holds what refused the package; version and digest are
    // cleared first and set only on success.
    static bool installPackage(const QByteArray& body, const QString& id, QString& version, QString& manifestDigest,
                               QString& error);
    static PackageManifest parseManifest(const QByteArray& manifest, const QString& expectedId,
                                         const QString& programVersion);
    // Why unpacking stopped: the entry it stopped at ("archive" when the archive as a whole) and why.
    struct ExtractRefusal
    {
        QString entry;
        QString reason;
    };
    // Unpacks a ZIP archive in process. Every entry is checked before anything is written: only
    // plain files and folders whose names stay inside `destination`, within the entry, size and time
    // caps. False on any refusal or error, told in `refusal` when given (what was written stays for
    // the caller to remove).
    static bool extractZip(const QString& archivePath, const QString& destination, ExtractRefusal* refusal = nullptr);
    static QString sha256OfFile(const QString& path);
    // Where packages install: resources/pets in the per-user data folder.
    static QString installRoot();
    static QString installDir(const QString& id);
    // The version of the character as the reader finds it (a downloaded folder before the one beside
    // the program): its manifest's, else its configuration's, else the one downloaded.json records.
    static QString installedVersion(const QString& id);
    static bool isInstalled(const QString& id);
    static bool isSafeRelativePath(const QString& path);

signals:
    void silentUpdateReady(QString petId, QString version);
    void finished(QString petId, bool ok, QString reason);

private:
    friend class Core::Singleton<AssetManager>;
    AssetManager() = default;

    int scaled(int ms) const;
    static QString apiBase();
    void checkVersions();
    void onVersionsReply();
    void planUpdates();
    void enqueue(const QString& id);
    void pump();
    void startDownload();
    void onDownloadReply(int status, const QByteArray& body, bool ok, const QString& errorText);
    void failJob(const QString& reason);
    void endJob();
    static QString errorReason(const QByteArray& body, int status);

    // The folder the character reader uses for `id`: the downloaded one, else the one beside the
    // program, else (neither exists) installDir.
    static QString characterDir(const QString& id);
    // A run ended between the two renames of a swap: the set-aside folder becomes the character's again.
    static void restoreSetAside(const QString& id);

    bool m_started = false;
    QNetworkReply* m_jobReply = nullptr;
    QNetworkReply* m_versionsReply = nullptr;
    QStringList m_queue;
    QString m_current;
    int m_attempts = 0;
    bool m_busy = false;
    bool m_checking = false;
    QMap<QString, QString> m_latestVersions;
    QMap<QString, QString> m_minAppVersions;
    double m_timeScale = 1.0;
};

} // namespace Core
