#include "companion/WallpaperDef.h"

WallpaperDef pictureWallpaper(const QString& id, const QString& name, const QString& file)
{
    WallpaperDef def;
    def.id = id;
    def.name = name;
    def.top = QColor(247, 247, 245);
    def.bottom = QColor(239, 239, 236);
    def.picture = 1;
    def.file = file;
    return def;
}

bool wallpaperListHasId(const WallpaperList& list, const QString& id)
{
    for (const auto& def : list) {
        if (def->id == id)
            return true;
    }
    return false;
}
