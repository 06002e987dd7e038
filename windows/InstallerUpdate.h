#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// The about page's own version check and installer download: asks the program's server for its
// newest version, streams the installer into a ".part" file beside its final name, and starts it
// only once its SHA-256 digest matches the one the version reply named and that digest carries the
// maker's release signature (Ed25519, checked against the release-key setting): the digest alone
// comes from the same reply as the file, so only the signature tells a forged installer.
class InstallerUpdate : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxReplyBytes = 64 * 1024;
        int checkTimeoutMs = 15'000;
        qint64 maxInstallerBytes = qint64(512) * 1024 * 1024;
        // A download ends when nothing arrives for this long.
        int idleMs = 30'000;
    };
    // Applies to every check and download begun afterwards; tests shorten them.
    static void setLimits(const Limits& limits);
    static Limits limits();

    // A newer version the server offers.
    struct Offer
    {
        QString latest;
        QString notes;
        QUrl installerUrl;
        QString sha256;      // lower-case hex; empty when the server named none
        QByteArray signature; // Ed25519 signature of the digest's 32 bytes; empty when none came
    };
    enum class Check { NotConfigured, Failed, UpToDate, Newer };

    explicit InstallerUpdate(QObject* parent = nullptr);
    ~InstallerUpdate() override;

    // Answers through checked(); a check in flight is replaced.
    void check();
    // Streams the offer's installer; answers through progress(), then downloadFailed(), refused() (it
    // arrived whole but does not verify, and is not kept) or ready().
    void download(const Offer& offer);

    // The user's download folder + "/MossBellSetup_" + the version's letters, digits, ".", "-" and "_" + ".exe".
    static QString setupFilePath(const QString& version);
    // The file there is the offer's installer: its digest matches the offer's. Anything else at that
    // name (damaged, older, cut short) is downloaded again over it.
    static bool isDownloaded(const QString& path, const QString& sha256);
    // The file's digest equals `sha256` (a missing digest never matches).
    static bool verify(const QString& path, const QString& sha256);
    // The digest is signed by the release key (MB_RELEASE_KEY, else the Update/ReleaseKey setting).
    static bool signedByRelease(const QString& sha256, const QByteArray& signature);
    // The file is the offer's installer and the offer is signed by the release key; a warning says
    // which of the two failed.
    static bool installable(const QString& path, const Offer& offer);
    // Hands a verified, signed installer to the desktop's handler; false (nothing started) otherwise.
    static bool install(const QString& path, const Offer& offer);
    static void showInFolder(const QString& path);

signals:
    void checked(InstallerUpdate::Check result, const InstallerUpdate::Offer& offer);
    void progress(int percent);
    void downloadFailed();
    void refused();
    void ready(const QString& path);

private:
    QNetworkAccessManager* network();
    void onVersionReply(QNetworkReply* reply, const QString& base);
    void onChunk();
    void onDownloadFinished();
    void dropDownload();

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_check;
    QPointer<QNetworkReply> m_download;
    std::unique_ptr<QFile> m_part;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QString m_target;
    Offer m_offer;
    qint64 m_received = 0;
    qint64 m_maxBytes = 0;
    bool m_writeFailed = false;
};
