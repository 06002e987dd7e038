#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The mount table in the form of /proc/self/mounts, read without touching any mounted volume.
namespace Platform {

struct MountEntry
{
    QString point;
    QByteArray type;
};

// The entries of `table` in its order; lines with fewer than three fields are left out.
QList<MountEntry> parseMounts(const QByteArray& table);

} // namespace Platform
