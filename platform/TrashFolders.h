#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where the desktop keeps the index entries of the current user's trash (freedesktop.org Trash):
// one "info" folder of "*.trashinfo" files per trash, read and never written.
namespace Platform {

// The existing index folders, in order: the home trash, then each mounted local volume's.
// Sim backend: the folders of MB_TRASH_DIRS (separated by ':') that exist.
QStringList trashInfoFolders();

// The "*.trashinfo" files of one index folder, as absolute paths in the order the file system lists
// them; hidden ones included, folders left out. Nothing for a folder that does not exist.
QStringList trashInfoEntries(const QString& folder);

// $XDG_DATA_HOME/Trash/info, then for every mount of `mounts` (the text of /proc/self/mounts) that
// is neither a network nor a pseudo file system <mount>/.Trash-<uid>/info and <mount>/.Trash/<uid>/info,
// in mount order; only those that exist, each once.
QStringList freedesktopTrashFolders(const QString& dataHome, uint uid, const QByteArray& mounts);

class TrashBackend
{
public:
    virtual ~TrashBackend() = default;
    virtual QStringList infoFolders() = 0;
};

} // namespace Platform
