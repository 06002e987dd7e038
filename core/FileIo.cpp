#include "core/FileIo.h"

#include "core/Logger.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonParseError>
#include <QMutex>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Core::FileIo {

namespace {
ReadError openForReading(QFile& file)
{
    if (!file.exists())
        return ReadError::Missing;
    return file.open(QIODevice::ReadOnly) ? ReadError::None : ReadError::Unreadable;
}
} // namespace

ReadResult readFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    QFile file(path);
    result.error = openForReading(file);
    if (!result.ok())
        return result;
    // Read one byte past the cap so a file that grew after a size check is still caught.
    result.data = file.read(maxBytes + 1);
    if (result.data.size() > maxBytes) {
        result.data.clear();
        result.error = ReadError::TooLarge;
    }
    return result;
}

ReadResult readHead(const QString& path, qint64 bytes, qint64 maxBytes)
{
    ReadResult result;
    QFile file(path);
    result.error = openForReading(file);
    if (result.ok() && file.size() > maxBytes)
        result.error = ReadError::TooLarge;
    if (result.ok())
        result.data = file.read(bytes);
    return result;
}

namespace {
bool makeFolderOf(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (QDir().mkpath(info.absolutePath()))
        return true;
    if (error)
        *error = QStringLiteral("cannot create folder ") + info.absolutePath();
    return false;
}

// Writes all of `parts`, one after the other, to an unbuffered file and syncs it; the reason of a
// failure goes to *error.
bool writeAllSynced(QFileDevice& file, const QByteArrayList& parts, QString* error)
{
    // A short write is retried once more so the reason of the stop (no space, size limit) is known.
    for (const QByteArray& data : parts) {
        qint64 done = 0;
        while (done < data.size()) {
            const qint64 n = file.write(data.constData() + done, data.size() - done);
            if (n <= 0) {
                if (error)
                    *error = file.errorString();
                return false;
            }
            done += n;
        }
    }
    // Space a file system only claims on sync fails here, before the old file is replaced.
    if (::fsync(file.handle()) != 0) {
        if (error)
            *error = qt_error_string(errno);
        return false;
    }
    return true;
}
} // namespace

bool fitsReadCap(const QString& path, qint64 bytes, qint64 readCap, QString* error)
{
    if (bytes <= readCap)
        return true;
    const QString why = QStringLiteral("%1 bytes, more than the %2 its reader reads back").arg(bytes).arg(readCap);
    logWarning(LogCategory::Config, QStringLiteral("file not written, the old one kept: ") + path + QStringLiteral(" (")
                                        + why + QLatin1Char(')'));
    if (error)
        *error = why;
    return false;
}

bool writeFileAtomic(const QString& path, const QByteArray& data, qint64 readCap, QString* error)
{
    return writePartsAtomic(path, QByteArrayList{data}, readCap, error);
}

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    return writeFileAtomic(path, data, kDefaultMaxBytes, error);
}

bool writePartsAtomic(const QString& path, const QByteArrayList& parts, qint64 readCap, QString* error)
{
    qint64 bytes = 0;
    for (const QByteArray& part : parts)
        bytes += part.size();
    if (!fitsReadCap(path, bytes, readCap, error) || !makeFolderOf(path, error))
        return false;
    // Buffered, the last block would only reach the file in commit(), which drops a failed flush.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writeAllSynced(file, parts, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeFileStaged(const QString& path, const QByteArray& data, qint64 readCap, QString* error)
{
    if (!fitsReadCap(path, data.size(), readCap, error) || !makeFolderOf(path, error))
        return false;
    const QString staged = path + QStringLiteral(".part");
    QFile file(staged);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool ok = writeAllSynced(file, QByteArrayList{data}, error);
    file.close();
    // rename(2) replaces the old file in the same step, so there is no moment without one.
    if (ok && ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = qt_error_string(errno);
        ok = false;
    }
    if (!ok)
        QFile::remove(staged);
    return ok;
}

bool keepCopy(const QString& source, const QString& copy, qint64 readCap, QString* error)
{
    const ReadResult read = readFile(source, readCap);
    if (read.error == ReadError::TooLarge) {
        fitsReadCap(copy, stamp(source).size, readCap, error);
        return false;
    }
    if (!read.ok()) {
        if (error)
            *error = QStringLiteral("cannot read ") + source;
        return false;
    }
    QString copyError;
    if (writeFileAtomic(copy, read.data, readCap, &copyError))
        return true;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(copy);
    const QByteArray staged = to + ".link-" + QByteArray::number(getpid());
    ::unlink(staged.constData());
    if (::link(from.constData(), staged.constData()) == 0) {
        if (::rename(staged.constData(), to.constData()) == 0)
            return true;
        ::unlink(staged.constData());
    }
    if (error)
        *error = copyError;
    return false;
}

FileStamp stamp(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

DiskSpace diskSpace(const QString& path)
{
    QString at = path;
    struct statvfs info{};
    while (::statvfs(QFile::encodeName(at).constData(), &info) != 0) {
        const QString parent = QFileInfo(at).absolutePath();
        if (errno != ENOENT || parent == at)
            return {};
        at = parent;
    }
    return {true, qint64(info.f_bavail) * qint64(info.f_frsize), qint64(info.f_blocks) * qint64(info.f_frsize)};
}

bool isOutOfSpace(const QString& error)
{
    return error == qt_error_string(ENOSPC) || error == qt_error_string(EDQUOT);
}

bool writeImage(const QString& path, const QImage& image, const char* format, qint64 readCap, int quality,
                QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return writeFileAtomic(path, bytes, readCap, error);
}

QString setAside(const QString& path)
{
    if (QFileInfo(path).size() == 0)
        return {};
    const auto copy = [&path](int n) -> QString {
        const QString bad = path + QStringLiteral(".bad");
        return n == 0 ? bad : bad + QLatin1Char('.') + QString::number(n);
    };
    QFile::remove(copy(kKeptAside - 1));
    for (int n = kKeptAside - 2; n >= 0; --n)
        QFile::rename(copy(n), copy(n + 1));
    const QString bad = copy(0);
    if (QFile::rename(path, bad))
        logWarning(LogCategory::Config, QStringLiteral("damaged file set aside: ") + path + QStringLiteral(" -> ") + bad);
    else
        logWarning(LogCategory::Config, QStringLiteral("damaged file could not be set aside: ") + path);
    return bad;
}

namespace {
const char* shapeMismatch(const QJsonDocument& doc, JsonShape shape)
{
    if (shape == JsonShape::Object && !doc.isObject())
        return "not a JSON object";
    if (shape == JsonShape::Array && !doc.isArray())
        return "not a JSON array";
    return nullptr;
}
} // namespace

JsonResult readJson(const QString& path, qint64 maxBytes, OnParseError onError, JsonShape shape)
{
    JsonResult result;
    const ReadResult read = readFile(path, maxBytes);
    if (read.error == ReadError::Missing) {
        result.missing = true;
        return result;
    }
    if (!read.ok()) {
        result.invalid = true;
        result.error = read.error == ReadError::TooLarge ? QStringLiteral("file too large")
                                                         : QStringLiteral("file unreadable");
    } else {
        QJsonParseError parseError;
        result.doc = QJsonDocument::fromJson(read.data, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            result.invalid = true;
            result.error = parseError.errorString();
            result.doc = QJsonDocument();
        } else if (const char* mismatch = shapeMismatch(result.doc, shape)) {
            result.invalid = true;
            result.error = QLatin1String(mismatch);
            result.doc = QJsonDocument();
        }
    }
    if (result.invalid && onError == OnParseError::SetAside && read.error != ReadError::Unreadable)
        setAside(path);
    return result;
}

JsonResult readJson(const QString& path, JsonShape shape)
{
    return readJson(path, kDefaultMaxBytes, OnParseError::SetAside, shape);
}

bool writeJson(const QString& path, const QJsonDocument& doc, qint64 readCap, QString* error)
{
    return writeFileAtomic(path, doc.toJson(QJsonDocument::Compact), readCap, error);
}

bool writeJson(const QString& path, const QJsonDocument& doc, QString* error)
{
    return writeJson(path, doc, kDefaultMaxBytes, error);
}

QString privateTempDir()
{
    // Worker threads (the chat transport) ask for it too.
    static QMutex lock;
    const QMutexLocker guard(&lock);
    static QString cached;
    const QString dir = QDir::tempPath() + QStringLiteral("/mossbell-") + QString::number(getuid());
    if (!cached.isEmpty() && QFileInfo(cached).isDir())
        return cached;
    QDir().mkdir(dir);
    const QFileInfo info(dir);
    // A folder of that name owned by someone else (or a link) is never trusted: use a fresh one.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid()) {
        QByteArray pattern = (QDir::tempPath() + QStringLiteral("/mossbell-XXXXXX")).toLocal8Bit();
        cached = mkdtemp(pattern.data()) ? QString::fromLocal8Bit(pattern) : QDir::tempPath();
        return cached;
    }
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    cached = dir;
    return cached;
}

QString untakenPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return path;
    const QString stem = info.dir().filePath(info.completeBaseName());
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QLatin1Char('_') + QString::number(n) + suffix;
        const QFileInfo taken(candidate);
        if (!taken.exists() && !taken.isSymLink())
            return candidate;
    }
}

} // namespace Core::FileIo
