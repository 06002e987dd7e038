#include "tests/support/ZipFixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

namespace Test {

namespace {
la_ssize_t append(archive*, void* buffer, const void* data, size_t size)
{
    static_cast<QByteArray*>(buffer)->append(static_cast<const char*>(data), int(size));
    return la_ssize_t(size);
}

// Sets the Unix mode kept in the central directory's external attributes of entry `name`.
void markMode(QByteArray& zip, const QByteArray& name, quint32 mode)
{
    int at = 0;
    while ((at = zip.indexOf(QByteArray("PK\x01\x02", 4), at)) >= 0) {
        const auto* header = reinterpret_cast<const uchar*>(zip.constData() + at);
        const int nameLength = qFromLittleEndian<quint16>(header + 28);
        if (zip.mid(at + 46, nameLength) == name) {
            const quint32 attributes = mode << 16;
            for (int i = 0; i < 4; ++i)
                zip[at + 38 + i] = char((attributes >> (8 * i)) & 0xFF);
            // "Made by" Unix, so readers take the mode.
            zip[at + 5] = char(3);
        }
        at += 46;
    }
}
} // namespace

QByteArray makeZip(const QList<ZipEntry>& entries)
{
    QByteArray zip;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open(a, &zip, nullptr, &append, nullptr);
    QList<QByteArray> devices;
    for (const ZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        const QByteArray name = e.name.toUtf8();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_perm(entry, mode_t(e.mode));
        const QByteArray target = e.target.toUtf8();
        switch (e.kind) {
        case ZipEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        case ZipEntry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, target.constData());
            break;
        case ZipEntry::Device:
            devices << name;
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, 0);
            break;
        case ZipEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.data.size());
            break;
        }
        archive_write_header(a, entry);
        if (e.kind == ZipEntry::File && !e.data.isEmpty())
            archive_write_data(a, e.data.constData(), size_t(e.data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    for (const QByteArray& name : devices)
        markMode(zip, name, S_IFCHR | 0644);
    return zip;
}

QByteArray manifestFor(const QString& id, const QString& version, const QList<ZipEntry>& files)
{
    QJsonArray listed;
    for (const ZipEntry& file : files) {
        if (file.kind != ZipEntry::File)
            continue;
        listed.append(QJsonObject{
            {"path", file.name},
            {"size", double(file.data.size())},
            {"sha256", QString::fromLatin1(QCryptographicHash::hash(file.data, QCryptographicHash::Sha256).toHex())}});
    }
    return QJsonDocument(QJsonObject{{"manifest_version", 1}, {"id", id}, {"version", version}, {"files", listed}})
        .toJson(QJsonDocument::Compact);
}

QByteArray makePackage(const QString& id, const QString& version, const QString& configVersion,
                       const QList<ZipEntry>& files, bool withManifest)
{
    QJsonObject pet{{"id", id}, {"name", id}};
    if (!configVersion.isEmpty())
        pet.insert("version", configVersion);
    QList<ZipEntry> entries{{"config.json", QJsonDocument(QJsonObject{{"pet", pet}}).toJson(QJsonDocument::Compact)}};
    if (withManifest)
        entries.append({"manifest.json", manifestFor(id, version, files)});
    entries.append(files);
    return makeZip(entries);
}

} // namespace Test
