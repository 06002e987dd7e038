#pragma once

#include "companion/WallpaperDef.h"

#include <QJsonArray>
#include <QString>

// The user's own picture wallpapers: a folder with the saved pictures and an index of them. The
// catalog lists them and reloads after a change.

constexpr int kMaxUserWallpapers = 8;

// MB_WALLPAPER_HOME (else the per-user data folder) + "/wallpapers", created on the way; empty
// when there is no base folder.
QString userWallpaperDir();
QString userIndexPath();
QJsonArray readUserIndex();
bool writeUserIndex(const QJsonArray& entries);
// Appends the recorded pictures whose id is new to the list and whose file exists.
void loadUserWallpapers(WallpaperList& list);
// Saves a cover-cropped copy of the picture and records it in the index; `error` gets the failure's
// code ("home", "limit", "load", "save", "write").
bool importUserWallpaper(const QString& sourcePath, QString* newId, QString* error);
// Drops the entry from the index and its picture from the folder; false for an unknown id or an
// index that cannot be written.
bool deleteUserWallpaper(const QString& id);
