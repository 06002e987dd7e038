#pragma once

#include "companion/WallpaperCatalog.h"

#include <QJsonArray>
#include <QString>

// The user's own picture wallpapers: a folder with the saved pictures and an index of them.

// MB_WALLPAPER_HOME (else the per-user data folder) + "/wallpapers", created on the way; empty
// when there is no base folder.
QString userWallpaperDir();
QString userIndexPath();
QJsonArray readUserIndex();
bool writeUserIndex(const QJsonArray& entries);
// Appends the recorded pictures whose id is new to the list and whose file exists.
void loadUserWallpapers(WallpaperList& list);
