#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;
struct WallpaperDef;

// One look for the skinned windows: their background painted with the panel skin (the chosen
// wallpaper), the bubbles' accent and the cards' translucent white derived from it. No state of its
// own; pictures and accents are cached by the skin pictures.

// The skin to paint: MB_WALLPAPER_SPIKE ("none"/"off", "file:<picture>", or an id) when set, else
// the chosen wallpaper; null for none.
const WallpaperDef* currentPanelSkin();
void paintSkinBackground(QPainter& painter, const QRect& rect, const WallpaperDef* skin);
QColor skinAccentColor(const WallpaperDef* skin);
QColor panelCardColor(const WallpaperDef* skin);
QColor lightenColor(const QColor& color, double factor);
// A wallpaper's preview of `size`: its picture, else its painted background; null for none or an empty size.
QPixmap wallpaperPreviewPixmap(const WallpaperDef* skin, const QSize& size);
