#pragma once

#include <QString>
#include <QStringList>

// Where the program's resources are found. Downloads (character packages, wallpapers) go to the
// per-user data folder, since the program's own folder is not writable once installed; readers look
// there first, then beside the program as shipped.
namespace Core::ResourceFolders {

// The per-user data folder followed by "/resources": what downloads write into.
QString downloadedRoot();

// `relativePath` (starting with "resources/") under the per-user data folder, then under the
// program's folder, its parent and its grandparent, in that order.
QStringList candidates(const QString& relativePath);

// The first existing regular file among candidates(relativePath); empty when there is none.
QString findFile(const QString& relativePath);

} // namespace Core::ResourceFolders
