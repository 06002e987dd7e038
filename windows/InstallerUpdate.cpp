#include "windows/InstallerUpdate.h"

#include "content/ServerFetch.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/ServerAddress.h"
#include "core/VersionCompare.h"
#include "platform/SystemActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <sodium.h>

namespace {

constexpr qint64 kErrorBodyBytes = 64 * 1024;
constexpr qint64 kHashChunkBytes = 64 * 1024;
constexpr qint64 kReadBufferBytes = 256 * 1024;

InstallerUpdate::Limits& currentLimits()
{
    static InstallerUpdate::Limits limits;
    return limits;
}

QString fileNameVersion(const QString& version)
{
    QString kept;
    for (const QChar ch : version) {
        const ushort c = ch.unicode();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == '_')
            kept += ch;
    }
    return kept;
}

bool isHexDigest(const QString& text)
{
    if (text.size() != 64)
        return false;
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

void InstallerUpdate::setLimits(const Limits& limits)
{
    currentLimits() = limits;
}

InstallerUpdate::Limits InstallerUpdate::limits()
{
    return currentLimits();
}

InstallerUpdate::InstallerUpdate(QObject* parent)
    : QObject(parent)
{
}

InstallerUpdate::~InstallerUpdate()
{
    dropDownload();
}

QNetworkAccessManager* InstallerUpdate::network()
{
    // Made on the first check, so a settings window that never checks costs nothing.
    if (!m_network) {
        m_network = Core::Network::newManager(this);
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return m_network;
}

void InstallerUpdate::check()
{
    const QString base = ServerAddress::instance().serverBaseUrl();
    if (base.isEmpty()) {
        emit checked(Check::NotConfigured, {});
        return;
    }
    if (m_check) {
        m_check->disconnect(this);
        m_check->abort();
        m_check->deleteLater();
    }
    const Limits limits = currentLimits();
    QNetworkReply* reply = network()->get(QNetworkRequest(QUrl(base + QStringLiteral("/api/version"))));
    Core::Network::capBody(reply, limits.maxReplyBytes, limits.checkTimeoutMs);
    m_check = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, base] { onVersionReply(reply, base); });
}

void InstallerUpdate::onVersionReply(QNetworkReply* reply, const QString& base)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QJsonParseError parsed{};
    const QJsonDocument doc = reply->error() == QNetworkReply::NoError && status == 200
                                  ? QJsonDocument::fromJson(reply->readAll(), &parsed)
                                  : QJsonDocument();
    if (doc.isNull() || !doc.isObject()) {
        emit checked(Check::Failed, {});
        return;
    }
    const QJsonObject object = doc.object();
    Offer offer;
    offer.latest = object.value(QLatin1String("latest")).toString();
    offer.notes = object.value(QLatin1String("notes")).toString();
    if (!compareVersions(Core::ConfigManager::appVersion(), offer.latest)) {
        emit checked(Check::UpToDate, {});
        return;
    }
    // The path is the server's: it may add to the base address, never move to another host.
    offer.installerUrl = Core::ServerFetch::downloadUrl(base, object.value(QLatin1String("url")).toString());
    const QString digest = object.value(QLatin1String("sha256")).toString().toLower();
    offer.sha256 = isHexDigest(digest) ? digest : QString();
    offer.signature = QByteArray::fromBase64(object.value(QLatin1String("signature")).toString().toLatin1());
    if (!offer.installerUrl.isValid()) {
        emit checked(Check::Failed, {});
        return;
    }
    emit checked(Check::Newer, offer);
}

void InstallerUpdate::download(const Offer& offer)
{
    dropDownload();
    m_target = setupFilePath(offer.latest);
    m_offer = offer;
    m_writeFailed = false;
    m_received = 0;
    m_maxBytes = currentLimits().maxInstallerBytes;
    m_hash.reset();
    QDir().mkpath(QFileInfo(m_target).absolutePath());
    m_part = std::make_unique<QFile>(m_target + QStringLiteral(".part"));
    if (!m_part->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_part.reset();
        emit downloadFailed();
        return;
    }
    const Limits limits = currentLimits();
    QNetworkReply* reply = network()->get(QNetworkRequest(offer.installerUrl));
    // The network thread waits while this much is unread, so a fast server cannot fill the memory.
    reply->setReadBufferSize(kReadBufferBytes);
    Core::Network::capDownload(reply, limits.maxInstallerBytes, kErrorBodyBytes, limits.idleMs);
    m_download = reply;
    connect(reply, &QNetworkReply::readyRead, this, &InstallerUpdate::onChunk);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (total > 0)
            emit progress(int(received * 100 / total));
    });
    connect(reply, &QNetworkReply::finished, this, &InstallerUpdate::onDownloadFinished);
}

void InstallerUpdate::onChunk()
{
    if (!m_download || !m_part)
        return;
    // Written as it arrives, so the installer never sits in memory whole.
    const QByteArray chunk = m_download->readAll();
    if (m_writeFailed || chunk.isEmpty())
        return;
    // The cap on what the announced length does not tell: what has arrived.
    m_received += chunk.size();
    if (m_received > m_maxBytes || m_part->write(chunk) != chunk.size()) {
        m_writeFailed = true;
        m_download->abort();
        return;
    }
    m_hash.addData(chunk);
}

void InstallerUpdate::onDownloadFinished()
{
    QNetworkReply* reply = m_download;
    if (!reply || !m_part)
        return;
    onChunk();
    reply->deleteLater();
    m_download = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const bool flushed = m_part->flush();
    const qint64 written = m_part->size();
    const QString partPath = m_part->fileName();
    m_part->close();
    m_part.reset();
    const bool complete = reply->error() == QNetworkReply::NoError && status == 200 && !m_writeFailed && flushed &&
                          (expected <= 0 || expected == written);
    const bool matches = m_offer.sha256.isEmpty() || QString::fromLatin1(m_hash.result().toHex()) == m_offer.sha256;
    if (!complete || !matches) {
        QFile::remove(partPath);
        emit downloadFailed();
        return;
    }
    // Checked before it takes the installer's name, so no installer that would be refused is offered.
    if (!installable(partPath, m_offer)) {
        QFile::remove(partPath);
        emit refused();
        return;
    }
    QFile::remove(m_target);
    if (!QFile::rename(partPath, m_target)) {
        QFile::remove(partPath);
        emit downloadFailed();
        return;
    }
    emit ready(m_target);
}

void InstallerUpdate::dropDownload()
{
    if (m_download) {
        m_download->disconnect(this);
        m_download->abort();
        m_download->deleteLater();
        m_download = nullptr;
    }
    if (m_part) {
        const QString partPath = m_part->fileName();
        m_part->close();
        m_part.reset();
        QFile::remove(partPath);
    }
}

QString InstallerUpdate::setupFilePath(const QString& version)
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QStringLiteral("/MossBellSetup_") +
           fileNameVersion(version) + QStringLiteral(".exe");
}

bool InstallerUpdate::isDownloaded(const QString& path, const QString& sha256)
{
    return QFileInfo(path).isFile() && verify(path, sha256);
}

bool InstallerUpdate::verify(const QString& path, const QString& sha256)
{
    if (!isHexDigest(sha256))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kHashChunkBytes);
        if (chunk.isEmpty())
            return false;
        hash.addData(chunk);
    }
    return QString::fromLatin1(hash.result().toHex()) == sha256;
}

bool InstallerUpdate::signedByRelease(const QString& sha256, const QByteArray& signature)
{
    const QString forced = Env::text(Env::ReleaseKey);
    const QByteArray key = QByteArray::fromBase64(
        (forced.isEmpty() ? Core::ConfigManager::instance()->read(Core::Keys::releasePublicKey) : forced)
            .trimmed()
            .toLatin1());
    const QByteArray digest = QByteArray::fromHex(sha256.toLatin1());
    if (!isHexDigest(sha256) || key.size() != int(crypto_sign_PUBLICKEYBYTES)
        || signature.size() != int(crypto_sign_BYTES) || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(digest.constData()),
                                       std::size_t(digest.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData()))
           == 0;
}

bool InstallerUpdate::installable(const QString& path, const Offer& offer)
{
    if (!verify(path, offer.sha256)) {
        logWarning(LogCategory::UpdateCheck, QStringLiteral("installer digest does not match: ") + path);
        return false;
    }
    if (!signedByRelease(offer.sha256, offer.signature)) {
        logWarning(LogCategory::UpdateCheck, QStringLiteral("installer digest not signed by the release key: ") + path);
        return false;
    }
    return true;
}

bool InstallerUpdate::install(const QString& path, const Offer& offer)
{
    if (!installable(path, offer))
        return false;
    Platform::SystemActions::openWithHandler(QStringLiteral("install update"), path);
    return true;
}

void InstallerUpdate::showInFolder(const QString& path)
{
    Platform::SystemActions::openWithHandler(QStringLiteral("show update folder"), QFileInfo(path).absolutePath());
}
