#pragma once

#include "companion/WallpaperDef.h"

#include <QByteArray>
#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>

// The built-in colour schemes, then the manifest beside the program, then the user's own pictures.
// Entries live until the next reload, so callers keep ids, not pointers.
namespace WallpaperCatalog {

QList<const WallpaperDef*> all();
const WallpaperDef* find(const QString& id);
void reload();
WallpaperList buildAll();

bool addUserWallpaper(const QString& sourcePath, QString* newId = nullptr, QString* error = nullptr);
bool removeUserWallpaper(const QString& id);
int userWallpaperCount();
int maxUserWallpapers();

// Counts the wallpaper pictures stored on disk while the program runs (downloads), so whatever
// remembers picture lookups, misses among them, knows when to look again.
void notePictureStored();
int pictureGeneration();

} // namespace WallpaperCatalog

// The bytes of the first non-empty file among the per-user data folder (downloaded wallpapers), the
// program's folder, its parent and grandparent joined with `relativePath`.
QByteArray readResourceFile(const QString& relativePath);
QColor parseManifestColor(const QJsonValue& value, const QColor& fallback);
