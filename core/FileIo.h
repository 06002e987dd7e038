#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

class QImage;

// The one way the program reads and writes its own files: capped reads, atomic replacement, and
// unparsable files set aside (".bad") before anything could overwrite them.
namespace Core::FileIo {

constexpr qint64 kDefaultMaxBytes = 16 * 1024 * 1024;

enum class ReadError { None, Missing, TooLarge, Unreadable };

struct ReadResult
{
    QByteArray data;
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

ReadResult readFile(const QString& path, qint64 maxBytes = kDefaultMaxBytes);

// Writes through QSaveFile: the old file stays whole until the new one is complete. Creates the
// folder when missing. On failure the reason goes to *error when given.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// Encodes the picture in `format` (a `quality` of -1 is the format's default) and writes it as
// writeFileAtomic does.
bool writeImage(const QString& path, const QImage& image, const char* format, int quality = -1,
                QString* error = nullptr);

// Renames a file that could not be parsed to "<name>.bad" (replacing an older one); returns the new path.
QString setAside(const QString& path);

enum class OnParseError { SetAside, Keep };

struct JsonResult
{
    QJsonDocument doc;
    bool missing = false;   // no file there
    bool invalid = false;   // there, but too large, unreadable or not JSON
    QString error;
};

// Reads a JSON document. An invalid file is set aside unless told to keep it (read-only resources).
JsonResult readJson(const QString& path, qint64 maxBytes = kDefaultMaxBytes,
                    OnParseError onError = OnParseError::SetAside);

bool writeJson(const QString& path, const QJsonDocument& doc, QString* error = nullptr);

// A private per-user folder for temporary files (mode 0700), created when missing.
QString privateTempDir();

} // namespace Core::FileIo
