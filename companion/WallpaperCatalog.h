#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// One panel wallpaper: a colour scheme (gradient, accent, drawn texture) or a picture.
struct WallpaperDef
{
    QString id;
    QString name;
    QColor top;
    QColor bottom;
    QColor accent;          // invalid: derived from the picture
    int texture = 0;        // 0 none, 1 waves, 2 dots, 3 light beam
    int picture = 0;        // 1: the wallpaper is the picture in `file`
    QString file;
    double focus = 0.5;     // vertical focus of a cropped picture: 0 top, 1 bottom
    int points = 0;         // price; 0 is free
    QString preview;
    bool user = false;      // imported by the user
};

using WallpaperList = std::vector<std::unique_ptr<WallpaperDef>>;

// A picture wallpaper with the neutral gradient and no accent of its own, the base of every
// manifest, user and probe entry.
WallpaperDef pictureWallpaper(const QString& id, const QString& name, const QString& file);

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

bool wallpaperListHasId(const WallpaperList& list, const QString& id);

// The bytes of the first non-empty file among the per-user data folder (downloaded wallpapers), the
// program's folder, its parent and grandparent joined with `relativePath`.
QByteArray readResourceFile(const QString& relativePath);
QColor parseManifestColor(const QJsonValue& value, const QColor& fallback);
