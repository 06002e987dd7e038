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

// The path an entry may be written to inside `root` (canonical), or empty when the entry is refused:
// anything but a plain file or folder, and any name that is empty, absolute, names a drive, climbs
// with "..", or resolves outside the folder. Backslashes count as separators, as the packer meant them.
QString entryTarget(archive_entry* entry, const QString& root)
{
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return {};
    const mode_t type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        return {};
    const char* raw = archive_entry_pathname_utf8(entry);
    if (!raw)
        raw = archive_entry_pathname(entry);
    if (!raw)
        return {};
    QString name = QString::fromUtf8(raw);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0)))
        return {};
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return {};
    const QString target = OutsideInput::confinedPath(root, name);
    return target == root ? QString() : target;
}

bool writeEntry(archive* a, archive_entry* entry, const QString& target, qint64* unpacked, const QElapsedTimer& clock)
{
    if (archive_entry_filetype(entry) == AE_IFDIR)
        return QDir().mkpath(target) && QFile::setPermissions(target, kExecutableMode);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (;;) {
        const la_ssize_t n = archive_read_data(a, block.data(), size_t(block.size()));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        *unpacked += n;
        // Declared sizes can lie: the bytes that really come out count.
        if (*unpacked > AssetManager::kMaxUnpackedBytes || clock.elapsed() > AssetManager::kExtractDeadlineMs)
            return false;
        if (out.write(block.constData(), n) != n)
            return false;
    }
    const bool executable = (archive_entry_perm(entry) & 0111) != 0;
    return out.flush() && out.setPermissions(executable ? kExecutableMode : kFileMode);
}
} // namespace

bool AssetManager::extractZip(const QString& archivePath, const QString& destination)
{
    QElapsedTimer clock;
    clock.start();
    if (!QDir().mkpath(destination))
        return false;
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty())
        return false;

    // First pass: every entry is looked at before anything is written.
    {
        const Archive a = openZip(archivePath);
        if (!a)
            return false;
        int entries = 0;
        qint64 declared = 0;
        archive_entry* entry = nullptr;
        for (;;) {
            const int status = archive_read_next_header(a.get(), &entry);
            if (status == ARCHIVE_EOF)
                break;
            if (status != ARCHIVE_OK || ++entries > kMaxArchiveEntries || entryTarget(entry, root).isEmpty()
                || clock.elapsed() > kExtractDeadlineMs)
                return false;
            if (archive_entry_size_is_set(entry))
                declared += qMax<la_int64_t>(0, archive_entry_size(entry));
            if (declared > kMaxUnpackedBytes)
                return false;
        }
    }

    const Archive a = openZip(archivePath);
    if (!a)
        return false;
    qint64 unpacked = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK || clock.elapsed() > kExtractDeadlineMs)
            return false;
        const QString target = entryTarget(entry, root);
        if (target.isEmpty() || !writeEntry(a.get(), entry, target, &unpacked, clock))
            return false;
    }
}

} // namespace Core
