#pragma once

#include <QColor>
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

bool wallpaperListHasId(const WallpaperList& list, const QString& id);
