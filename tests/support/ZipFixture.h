#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Test {

// One entry of a fixture archive.
struct ZipEntry
{
    enum Kind { File, Folder, Symlink, Device };
    ZipEntry(QString entryName, QByteArray bytes = {}, Kind entryKind = File, QString linkTarget = {}, int unixMode = 0644)
        : name(std::move(entryName)), data(std::move(bytes)), kind(entryKind), target(std::move(linkTarget)), mode(unixMode)
    {
    }
    QString name;
    QByteArray data;
    Kind kind;
    QString target;   // what a link points at
    int mode;
};

// A ZIP archive of the entries, written by libarchive in memory. Devices, which the ZIP writer
// refuses, are written as files and then marked as character devices in the central directory.
QByteArray makeZip(const QList<ZipEntry>& entries);

// A character package for `id`: config.json naming `configVersion` (no version when empty), the
// given files, and a manifest.json of version `version` listing every given file with its size and
// SHA-256, unless `withManifest` is false.
QByteArray makePackage(const QString& id, const QString& version, const QString& configVersion,
                       const QList<ZipEntry>& files, bool withManifest = true);

// The manifest makePackage writes, for tests that change it.
QByteArray manifestFor(const QString& id, const QString& version, const QList<ZipEntry>& files);

} // namespace Test
