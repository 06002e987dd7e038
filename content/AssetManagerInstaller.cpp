#include "content/AssetManager.h"

#include "animation/PetConfig.h"
#include "core/AppManager.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/ResourceFolders.h"
#include "core/VersionCompare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <cmath>

namespace Core {

namespace {
const QString& kCategory = LogCategory::Asset;
constexpr qint64 kMaxJsonBytes = 8 * 1024 * 1024;
// Sizes past this are no file size: refused rather than converted (the conversion would be undefined).
constexpr double kMaxManifestSize = 9.0e18;

QString stagingDir(const QString& id)
{
    return AssetManager::installDir(id) + QStringLiteral(".new");
}

QString setAsideDir(const QString& id)
{
    return AssetManager::installDir(id) + QStringLiteral(".old");
}

bool pathPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A link is unlinked, never followed: whatever it points at stays.
void removePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

QString configVersion(const QString& configPath)
{
    const FileIo::ReadResult read = FileIo::readFile(configPath, kMaxJsonBytes);
    return QJsonDocument::fromJson(read.data)
        .object()
        .value(QLatin1String("pet"))
        .toObject()
        .value(QLatin1String("version"))
        .toString()
        .trimmed();
}

QString manifestVersion(const QString& manifestPath)
{
    const FileIo::ReadResult read = FileIo::readFile(manifestPath, kMaxJsonBytes);
    return QJsonDocument::fromJson(read.data).object().value(QLatin1String("version")).toString().trimmed();
}

// Removes the staging folder when the install ends without handing it over.
class Staging
{
public:
    explicit Staging(QString path) : m_path(std::move(path)) {}
    ~Staging()
    {
        if (!m_path.isEmpty())
            removePath(m_path);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const QString& path() const { return m_path; }
    void handedOver() { m_path.clear(); }

private:
    QString m_path;
};

// Everything listed must be there as a regular file of the listed size and digest.
QString verifyFiles(const QString& staging, const QList<ManifestFile>& files)
{
    for (const ManifestFile& file : files) {
        const QString path = staging + QLatin1Char('/') + file.path;
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink())
            return QStringLiteral("missing file: %1").arg(file.path);
        if (info.size() != file.size)
            return QStringLiteral("size mismatch: %1").arg(file.path);
        if (AssetManager::sha256OfFile(path) != file.sha256)
            return QStringLiteral("sha256 mismatch: %1").arg(file.path);
    }
    return {};
}
} // namespace

QString AssetManager::installRoot()
{
    return ResourceFolders::downloadedRoot() + QStringLiteral("/pets");
}

QString AssetManager::installDir(const QString& id)
{
    return installRoot() + QLatin1Char('/') + id;
}

QString AssetManager::characterDir(const QString& id)
{
    const QString config =
        ResourceFolders::findFile(QStringLiteral("resources/pets/") + id + QStringLiteral("/config.json"));
    return config.isEmpty() ? installDir(id) : QFileInfo(config).absolutePath();
}

bool AssetManager::isInstalled(const QString& id)
{
    return OutsideInput::isValidId(id) && QFileInfo(characterDir(id) + QStringLiteral("/config.json")).isFile();
}

QString AssetManager::installedVersion(const QString& id)
{
    if (!OutsideInput::isValidId(id))
        return {};
    const QString dir = characterDir(id);
    QString version = manifestVersion(dir + QStringLiteral("/manifest.json"));
    if (version.isEmpty())
        version = configVersion(dir + QStringLiteral("/config.json"));
    if (version.isEmpty())
        version = ConfigManager::instance()->downloadedVersion(id);
    return version;
}

bool AssetManager::isSafeRelativePath(const QString& path)
{
    return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('\\'))
           && !path.contains(QLatin1String("..")) && !path.contains(QLatin1Char(':'));
}

QString AssetManager::sha256OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

PackageManifest AssetManager::parseManifest(const QByteArray& manifest, const QString& expectedId,
                                            const QString& programVersion)
{
    PackageManifest result;
    const QJsonDocument doc = QJsonDocument::fromJson(manifest);
    if (!doc.isObject()) {
        result.error = QStringLiteral("manifest.json is not a JSON object");
        return result;
    }
    const QJsonObject root = doc.object();
    result.manifestVersion = root.value(QLatin1String("manifest_version")).toInt(0);
    if (result.manifestVersion != 1) {
        result.error = QStringLiteral("unsupported manifest_version %1").arg(result.manifestVersion);
        return result;
    }
    result.id = root.value(QLatin1String("id")).toString().trimmed();
    if (result.id != expectedId) {
        result.error = QStringLiteral("id mismatch: manifest says '%1', expected '%2'").arg(result.id, expectedId);
        return result;
    }
    result.version = root.value(QLatin1String("version")).toString().trimmed();
    if (result.version.isEmpty()) {
        result.error = QStringLiteral("manifest has no version");
        return result;
    }
    result.minAppVersion = root.value(QLatin1String("min_app_version")).toString().trimmed();
    if (!result.minAppVersion.isEmpty() && compareVersions(programVersion, result.minAppVersion)) {
        result.error = QStringLiteral("needs app %1, this build is %2").arg(result.minAppVersion, programVersion);
        return result;
    }
    for (const QJsonValue& value : root.value(QLatin1String("files")).toArray()) {
        const QJsonObject entry = value.toObject();
        ManifestFile file;
        file.path = entry.value(QLatin1String("path")).toString();
        const double size = std::trunc(entry.value(QLatin1String("size")).toDouble(0));
        file.sha256 = entry.value(QLatin1String("sha256")).toString().trimmed().toLower();
        if (!isSafeRelativePath(file.path) || file.sha256.isEmpty() || size < 0 || size > kMaxManifestSize) {
            result.error = QStringLiteral("bad files[] entry: '%1'").arg(file.path);
            return result;
        }
        file.size = qint64(size);
        result.files.append(file);
    }
    if (result.files.isEmpty()) {
        result.error = QStringLiteral("manifest lists no files");
        return result;
    }
    result.ok = true;
    return result;
}

void AssetManager::restoreSetAside(const QString& id)
{
    const QString installed = installDir(id);
    const QString aside = setAsideDir(id);
    const QFileInfo asideInfo(aside);
    if (pathPresent(installed) || !asideInfo.isDir() || asideInfo.isSymLink())
        return;
    if (QDir().rename(aside, installed))
        logInfo(kCategory, QStringLiteral("%1: restored the folder an interrupted install had set aside").arg(id));
}

bool AssetManager::installPackage(const QByteArray& body, const QString& id, QString& version,
                                  QString& manifestDigest, QString& error)
{
    version.clear();
    manifestDigest.clear();
    const auto fail = [&error](const QString& reason) {
        error = reason;
        return false;
    };
    if (!OutsideInput::isValidId(id))
        return fail(QStringLiteral("skipping invalid character id"));
    if (body.size() <= 3 || !body.startsWith(QByteArray("PK\x03\x04", 4)))
        return fail(QStringLiteral("response is not a zip"));
    QDir().mkpath(installRoot());
    restoreSetAside(id);

    removePath(stagingDir(id));
    if (!QDir().mkpath(stagingDir(id)))
        return fail(QStringLiteral("cannot create staging dir"));
    Staging staging(stagingDir(id));

    {
        // Unique and created exclusively in the private folder: nobody else can plant or swap it.
        QTemporaryFile archive(FileIo::privateTempDir() + QStringLiteral("/mb_asset_") + id
                               + QStringLiteral("_XXXXXX.zip"));
        if (!archive.open() || archive.write(body) != body.size() || !archive.flush())
            return fail(QStringLiteral("cannot write temp zip"));
        ExtractRefusal refusal;
        const bool extracted = extractZip(archive.fileName(), staging.path(), &refusal);
        archive.remove();
        if (!extracted)
            return fail(QStringLiteral("extract failed: %1 (%2)").arg(refusal.entry, refusal.reason));
    }

    const QString configPath = staging.path() + QStringLiteral("/config.json");
    const FileIo::ReadResult config = FileIo::readFile(configPath, kMaxJsonBytes);
    if (!config.ok())
        return fail(QStringLiteral("package has no config.json"));
    // A package the pet could not show must not replace the character it has.
    if (!Desktop::PetConfig::namesCharacter(configPath))
        return fail(QStringLiteral("config.json is not a character configuration"));
    const QString fromConfig = configVersion(configPath);
    const QByteArray manifest = FileIo::readFile(staging.path() + QStringLiteral("/manifest.json"), kMaxJsonBytes).data;

    QString installed;
    QString digest;
    if (manifest.isEmpty()) {
        logWarning(kCategory, QStringLiteral("%1: no manifest.json, installing unverified").arg(id));
        installed = fromConfig;
    } else {
        const PackageManifest parsed = parseManifest(manifest, id, AppManager::clientVersion());
        if (!parsed.ok)
            return fail(QStringLiteral("manifest: %1").arg(parsed.error));
        if (fromConfig != parsed.version)
            return fail(QStringLiteral("config.json says version %1, manifest says %2")
                            .arg(fromConfig.isEmpty() ? QStringLiteral("(none)") : fromConfig, parsed.version));
        const QString mismatch = verifyFiles(staging.path(), parsed.files);
        if (!mismatch.isEmpty())
            return fail(mismatch);
        installed = parsed.version;
        digest = QString::fromLatin1(QCryptographicHash::hash(manifest, QCryptographicHash::Sha256).toHex());
    }

    const QString target = installDir(id);
    const QString aside = setAsideDir(id);
    removePath(aside);
    const bool hadFolder = pathPresent(target);
    if (hadFolder && !QDir().rename(target, aside))
        return fail(QStringLiteral("cannot move existing %1 aside (in use?)").arg(id));
    if (!QDir().rename(staging.path(), target)) {
        if (hadFolder)
            QDir().rename(aside, target);
        return fail(QStringLiteral("cannot move new %1 into place").arg(id));
    }
    staging.handedOver();
    if (hadFolder)
        removePath(aside);
    version = installed;
    manifestDigest = digest;
    return true;
}

} // namespace Core
