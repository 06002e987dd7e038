#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QJsonDocument>
#include <QString>

#include <limits>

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
// The first `bytes` bytes of a file (all of a shorter one), where a header is read from; a file
// over `maxBytes` fails as readFile would.
ReadResult readHead(const QString& path, qint64 bytes, qint64 maxBytes = kDefaultMaxBytes);

// Every writer below replaces a file only with what its reader takes back whole: `readCap` is the most
// that reader reads, ideally the very constant it reads with. Longer content is refused with a warning
// that names the file, the old file stays and the writer fails. A writer without a cap of its own holds
// to the default read cap; one whose file only other programs read names kNotReadBack.
constexpr qint64 kNotReadBack = std::numeric_limits<qint64>::max();

// The one check of that rule; true when `bytes` fit `readCap`, else the warning and the reason in *error.
bool fitsReadCap(const QString& path, qint64 bytes, qint64 readCap, QString* error = nullptr);

// Writes through QSaveFile, unbuffered and synced before the commit, so a full disk or a size limit
// fails the write instead of committing a short file: the old file stays whole until the new one is
// complete. Creates the folder when missing. On failure the reason goes to *error when given.
bool writeFileAtomic(const QString& path, const QByteArray& data, qint64 readCap, QString* error = nullptr);
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same for a file made of parts (a header and a large body), written one after the other without
// joining them in memory first.
bool writePartsAtomic(const QString& path, const QByteArrayList& parts, qint64 readCap, QString* error = nullptr);

// The same guarantee for files others look for by name while they are written: the bytes go to
// "<path>.part", which is renamed over `path` in one step once complete. On failure the ".part" file
// is removed and the old file stays.
bool writeFileStaged(const QString& path, const QByteArray& data, qint64 readCap, QString* error = nullptr);

// Makes `copy` hold what `source` holds now, replacing it atomically: a copy of its own, so a write in
// place into one of them (a truncation from outside) leaves the other whole; where no space is left for
// that, a second name for the same file, which needs none. A source past `readCap` is not copied.
bool keepCopy(const QString& source, const QString& copy, qint64 readCap, QString* error = nullptr);

// Which file is at a path and which version of it: the device, the inode, the size and the time its contents
// last changed. Every field is zero when nothing is there.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool sameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileStamp& other) const
    {
        return sameFile(other) && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
FileStamp stamp(const QString& path);

// The space on the file system that holds `path` (or, while it does not exist, its nearest existing
// folder), for this user; `known` is false when the system does not tell.
struct DiskSpace
{
    bool known = false;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
};
DiskSpace diskSpace(const QString& path);
// Whether a write's error (as the writers above report it) means that the file system had no room.
bool isOutOfSpace(const QString& error);

// Encodes the picture in `format` (a `quality` of -1 is the format's default) and writes it as
// writeFileAtomic does.
bool writeImage(const QString& path, const QImage& image, const char* format, qint64 readCap, int quality = -1,
                QString* error = nullptr);

// How many damaged copies of one file are kept: "<name>.bad" (the newest), "<name>.bad.1", ...
constexpr int kKeptAside = 3;

// Renames a damaged file to "<name>.bad", shifting the older copies one number up and dropping the
// oldest past kKeptAside, with a warning naming the file; returns the new path. An empty file holds
// nothing to keep and stays where it is (empty path returned).
QString setAside(const QString& path);

enum class OnParseError { SetAside, Keep };

// What the top level of a document must be; valid JSON of another type counts as damaged.
enum class JsonShape { Any, Object, Array };

struct JsonResult
{
    QJsonDocument doc;
    bool missing = false;   // no file there
    bool invalid = false;   // there, but too large, unreadable, not JSON or of the wrong shape
    QString error;
};

// Reads a JSON document. An invalid file is set aside unless told to keep it (read-only resources).
JsonResult readJson(const QString& path, qint64 maxBytes = kDefaultMaxBytes,
                    OnParseError onError = OnParseError::SetAside, JsonShape shape = JsonShape::Any);
// A document whose top level must be `shape`; one of another shape is set aside like one that does not parse.
JsonResult readJson(const QString& path, JsonShape shape);

// Written compact: the readers take either form, and the indented one is a third larger.
bool writeJson(const QString& path, const QJsonDocument& doc, qint64 readCap, QString* error = nullptr);
bool writeJson(const QString& path, const QJsonDocument& doc, QString* error = nullptr);

// A private per-user folder for temporary files (mode 0700), created when missing.
QString privateTempDir();

// `path` when nothing is there yet, else the first free name with a counter before the suffix
// ("photo.png", "photo_2.png", "photo_3.png", ...), so a new file never replaces one made earlier.
QString untakenPath(const QString& path);

} // namespace Core::FileIo
