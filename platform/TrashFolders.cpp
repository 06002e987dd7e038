#include "platform/TrashFolders.h"

#include "platform/Backends.h"
#include "platform/Mounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>

#include <cstring>

namespace Platform {

namespace {
// Kernel views, memory file systems and remote shares: no volume of the user's own files that
// keeps a trash of its own.
const QSet<QByteArray>& skippedTypes()
{
    static const QSet<QByteArray> types{
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "pstore", "bpf", "binfmt_misc", "autofs",
        "efivarfs", "rpc_pipefs", "nsfs", "overlay", "squashfs", "selinuxfs", "rootfs", "nfs", "nfs4", "cifs",
        "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "fuse.sshfs", "fuse.davfs2", "fuse.gvfsd-fuse",
        "fuse.rclone", "fuse.portal"};
    return types;
}
} // namespace

QStringList trashInfoFolders()
{
    return backends().trash.infoFolders();
}

QStringList trashInfoEntries(const QString& folder)
{
    QStringList entries;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return entries;
    static constexpr char Suffix[] = ".trashinfo";
    const size_t suffix = std::strlen(Suffix);
    const QString prefix = folder + QLatin1Char('/');
    // Read straight from the directory: a trash may hold thousands of entries and is listed often.
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        const size_t length = std::strlen(entry->d_name);
        if (length < suffix || std::memcmp(entry->d_name + length - suffix, Suffix, suffix) != 0)
            continue;
        const QString path = prefix + QFile::decodeName(entry->d_name);
        if (entry->d_type == DT_UNKNOWN && !QFileInfo(path).isFile())
            continue;
        entries << path;
    }
    closedir(dir);
    return entries;
}

QStringList freedesktopTrashFolders(const QString& dataHome, uint uid, const QByteArray& mounts)
{
    QStringList candidates{QDir::cleanPath(dataHome + QStringLiteral("/Trash/info"))};
    const QString user = QString::number(uid);
    for (const MountEntry& mount : parseMounts(mounts)) {
        if (skippedTypes().contains(mount.type))
            continue;
        const QString& top = mount.point;
        const QString base = top == QLatin1String("/") ? QString() : QDir::cleanPath(top);
        candidates << base + QStringLiteral("/.Trash-") + user + QStringLiteral("/info")
                   << base + QStringLiteral("/.Trash/") + user + QStringLiteral("/info");
    }
    QStringList folders;
    for (const QString& folder : candidates) {
        if (!folders.contains(folder) && QFileInfo(folder).isDir())
            folders << folder;
    }
    return folders;
}

} // namespace Platform
