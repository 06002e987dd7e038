#include "content/AssetManager.h"

#include "core/OutsideInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace Core {

namespace {
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kExecutableMode =
    kFileMode | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr int kBlockBytes = 64 * 1024;

struct ArchiveFree
{
    void operator()(archive* a) const { archive_read_free(a); }
};
using Archive = std::unique_ptr<archive, ArchiveFree>;

Archive openZip(const QString& path)
{
    Archive a(archive_read_new());
    if (!a || archive_read_support_format_zip(a.get()) != ARCHIVE_OK
        || archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), kBlockBytes) != ARCHIVE_OK)
        return nullptr;
    return a;
}

QString archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unreadable archive");
}

// An entry's name as the log shows it: outside text, so characters that hide or reorder text become "?".
QString entryName(archive_entry* entry)
{
    const char* raw = archive_entry_pathname_utf8(entry);
    if (!raw)
        raw = archive_entry_pathname(entry);
    QString name = raw ? QString::fromUtf8(raw) : QString();
    for (QChar& c : name) {
        if (OutsideInput::isHiddenCharacter(c))
            c = QLatin1Char('?');
    }
    return name.left(200);
}

// The path an entry may be written to inside `root` (canonical), or empty with the reason when the
// entry is refused: anything but a plain file or folder, and any name that is empty, absolute, names a
// drive, climbs with "..", hides or reorders characters, or resolves outside the folder. Backslashes count as separators, as the
// packer meant them.
QString entryTarget(archive_entry* entry, const QString& root, QString* reason)
{
    const auto refuse = [reason](const char* why) {
        *reason = QString::fromLatin1(why);
        return QString();
    };
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return refuse("a link");
    const mode_t type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        return refuse("neither a file nor a folder");
    const char* raw = archive_entry_pathname_utf8(entry);
    if (!raw)
        raw = archive_entry_pathname(entry);
    if (!raw)
        return refuse("no name");
    QString name = QString::fromUtf8(raw);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0)))
        return refuse("an absolute or drive path");
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return refuse("climbs out of the folder");
    const QString hidden = OutsideInput::hiddenCharacterReason(name);
    if (!hidden.isEmpty()) {
        *reason = hidden;
        return {};
    }
    const QString target = OutsideInput::confinedPath(root, name);
    return target.isEmpty() || target == root ? refuse("outside the folder") : target;
}

QString pastTheCap()
{
    return QStringLiteral("unpacks past %1 MiB").arg(AssetManager::kMaxUnpackedBytes / (1024 * 1024));
}

QString pastTheDeadline()
{
    return QStringLiteral("unpacking took longer than %1 s").arg(AssetManager::kExtractDeadlineMs / 1000);
}

bool writeEntry(archive* a, archive_entry* entry, const QString& target, qint64* unpacked, const QElapsedTimer& clock,
                QString* reason)
{
    const auto refuse = [reason](const QString& why) {
        *reason = why;
        return false;
    };
    if (archive_entry_filetype(entry) == AE_IFDIR) {
        if (!QDir().mkpath(target) || !QFile::setPermissions(target, kExecutableMode))
            return refuse(QStringLiteral("cannot create the folder"));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return refuse(QStringLiteral("cannot create the folder"));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return refuse(out.errorString());
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (;;) {
        const la_ssize_t n = archive_read_data(a, block.data(), size_t(block.size()));
        if (n < 0)
            return refuse(archiveError(a));
        if (n == 0)
            break;
        *unpacked += n;
        // Declared sizes can lie: the bytes that really come out count.
        if (*unpacked > AssetManager::kMaxUnpackedBytes)
            return refuse(pastTheCap());
        if (clock.elapsed() > AssetManager::kExtractDeadlineMs)
            return refuse(pastTheDeadline());
        if (out.write(block.constData(), n) != n)
            return refuse(out.errorString());
    }
    const bool executable = (archive_entry_perm(entry) & 0111) != 0;
    if (!out.flush() || !out.setPermissions(executable ? kExecutableMode : kFileMode))
        return refuse(out.errorString());
    return true;
}
} // namespace

bool AssetManager::extractZip(const QString& archivePath, const QString& destination, ExtractRefusal* refusal)
{
    ExtractRefusal ignored;
    ExtractRefusal& why = refusal ? *refusal : ignored;
    const auto refuse = [&why](const QString& entry, const QString& reason) {
        why = {entry, reason};
        return false;
    };
    const QString wholeArchive = QStringLiteral("archive");
    QElapsedTimer clock;
    clock.start();
    if (!QDir().mkpath(destination))
        return refuse(wholeArchive, QStringLiteral("cannot create the staging folder"));
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty())
        return refuse(wholeArchive, QStringLiteral("cannot create the staging folder"));

    // First pass: every entry is looked at before anything is written.
    {
        const Archive a = openZip(archivePath);
        if (!a)
            return refuse(wholeArchive, QStringLiteral("not a readable zip"));
        int entries = 0;
        qint64 declared = 0;
        archive_entry* entry = nullptr;
        for (;;) {
            const int status = archive_read_next_header(a.get(), &entry);
            if (status == ARCHIVE_EOF)
                break;
            if (status != ARCHIVE_OK)
                return refuse(wholeArchive, archiveError(a.get()));
            if (++entries > kMaxArchiveEntries)
                return refuse(entryName(entry), QStringLiteral("more than %1 entries").arg(kMaxArchiveEntries));
            QString reason;
            if (entryTarget(entry, root, &reason).isEmpty())
                return refuse(entryName(entry), reason);
            if (clock.elapsed() > kExtractDeadlineMs)
                return refuse(entryName(entry), pastTheDeadline());
            if (archive_entry_size_is_set(entry))
                declared += qMax<la_int64_t>(0, archive_entry_size(entry));
            if (declared > kMaxUnpackedBytes)
                return refuse(entryName(entry), pastTheCap());
        }
    }

    const Archive a = openZip(archivePath);
    if (!a)
        return refuse(wholeArchive, QStringLiteral("not a readable zip"));
    qint64 unpacked = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK)
            return refuse(wholeArchive, archiveError(a.get()));
        if (clock.elapsed() > kExtractDeadlineMs)
            return refuse(entryName(entry), pastTheDeadline());
        QString reason;
        const QString target = entryTarget(entry, root, &reason);
        if (target.isEmpty() || !writeEntry(a.get(), entry, target, &unpacked, clock, &reason))
            return refuse(entryName(entry), reason);
    }
}

} // namespace Core
