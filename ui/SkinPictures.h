#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

struct WallpaperDef;

// The pictures of picture wallpapers, found on disk and decoded once, with process-wide caches of
// the pictures, their scaled copies, previews and derived accents. Failed lookups are cached too,
// until clearSkinCaches or until a wallpaper picture is stored on disk.

// The first readable file among the path and its alternative extensions, each tried as given and
// under the program's folder, its parent and grandparent.
QByteArray readSkinImageBytes(const QString& path);
QPixmap loadSkinPixmap(const WallpaperDef* skin);
// Scaled to cover `size`; null for a missing picture or an empty size.
QPixmap scaledSkinPixmap(const WallpaperDef* skin, const QSize& size);
bool skinHasPicture(const WallpaperDef* skin);
// What a preview of `size` shows of a picture wallpaper: its preview file when readable, else its
// picture, scaled to cover; null when the skin has no picture.
QPixmap skinPreviewPicture(const WallpaperDef* skin, const QSize& size);
void clearSkinCaches();
// Where a picture scaled to cover `area` is drawn: centred across, placed down by its focus.
QPoint skinPictureOffset(const QSize& picture, const QSize& area, double focus);

// The preview cache, keyed by the wallpaper's id and the size; filled by wallpaperPreviewPixmap.
QPixmap cachedSkinPreview(const WallpaperDef* skin, const QSize& size, const std::function<QPixmap()>& make);
// The accent cache, keyed by the wallpaper's file; filled by skinAccentColor.
bool cachedSkinAccent(const QString& file, QColor* accent);
void storeSkinAccent(const QString& file, const QColor& accent);
