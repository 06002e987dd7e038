#include "core/FileIo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonParseError>
#include <QMutex>
#include <QSaveFile>

#include <cstdlib>
#include <unistd.h>

namespace Core::FileIo {

ReadResult readFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.error = ReadError::Missing;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = ReadError::Unreadable;
        return result;
    }
    // Read one byte past the cap so a file that grew after a size check is still caught.
    result.data = file.read(maxBytes + 1);
    if (result.data.size() > maxBytes) {
        result.data.clear();
        result.error = ReadError::TooLarge;
    }
    return result;
}

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create folder ") + info.absolutePath();
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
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

bool writeImage(const QString& path, const QImage& image, const char* format, int quality, QString* error)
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
    return writeFileAtomic(path, bytes, error);
}

QString setAside(const QString& path)
{
    const QString bad = path + QStringLiteral(".bad");
    QFile::remove(bad);
    QFile::rename(path, bad);
    return bad;
}

JsonResult readJson(const QString& path, qint64 maxBytes, OnParseError onError)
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
        }
    }
    if (result.invalid && onError == OnParseError::SetAside && read.error != ReadError::Unreadable)
        setAside(path);
    return result;
}

bool writeJson(const QString& path, const QJsonDocument& doc, QString* error)
{
    return writeFileAtomic(path, doc.toJson(QJsonDocument::Indented), error);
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

} // namespace Core::FileIo
