// Owned decorations (room skins, wallpapers, diary backgrounds) and the room skin, wallpaper and
// veil in use. Free decorations count as owned without being recorded; ownership only grows.
#include "core/ConfigManager.h"

#include "companion/RoomSkinCatalog.h"
#include "companion/WallpaperCatalog.h"

namespace Core {

namespace {
const QString kBackground = QStringLiteral("Skin/Background");
const QString kOwned = QStringLiteral("Skin/Owned");
const QString kWallpaper = QStringLiteral("Skin/Wallpaper");
const QString kWallpaperOwned = QStringLiteral("Skin/WallpaperOwned");
const QString kVeil = QStringLiteral("Skin/WallpaperVeil");
const QString kDiaryOwned = QStringLiteral("DiaryBg/Owned");
const QString kGalleryPrefix = QStringLiteral("gallery:");

int clampVeil(int alpha)
{
    return qBound(102, alpha, 191);
}

// Appends the id unless listed and syncs either way.
void recordOwned(QSettings* settings, const QString& key, const QString& id)
{
    QStringList list = settings->value(key).toStringList();
    if (!list.contains(id))
        list.append(id);
    settings->setValue(key, list);
    settings->sync();
}

bool isFreeWallpaper(const WallpaperDef* def)
{
    return def->points < 1;
}
} // namespace

QString ConfigManager::skinBackground() const
{
    return m_settings->value(kBackground).toString();
}

void ConfigManager::setSkinBackground(const QString& skin)
{
    m_settings->setValue(kBackground, skin);
    m_settings->sync();
    emit skinBackgroundChanged(skin);
}

bool ConfigManager::hasSkin(const QString& skin) const
{
    if (skin.startsWith(kGalleryPrefix)) {
        const QString picture = skin.mid(kGalleryPrefix.size());
        return !picture.isEmpty() && unlockedGalleryIds().contains(picture);
    }
    return ownsSkin(skin);
}

bool ConfigManager::ownsSkin(const QString& id) const
{
    return RoomSkinCatalog::isFree(id) || m_settings->value(kOwned).toStringList().contains(id);
}

void ConfigManager::addOwnedSkin(const QString& id)
{
    const RoomSkin* room = RoomSkinCatalog::find(id);
    if (!room || room->free)
        return;
    recordOwned(m_settings, kOwned, id);
}

bool ConfigManager::homeSkinHidden() const
{
    return m_settings->value(QStringLiteral("Skin/HomeHidden"), false).toBool();
}

void ConfigManager::setHomeSkinHidden(bool hidden)
{
    m_settings->setValue(QStringLiteral("Skin/HomeHidden"), hidden);
    m_settings->sync();
}

QString ConfigManager::wallpaper() const
{
    return m_settings->value(kWallpaper).toString();
}

void ConfigManager::setWallpaper(const QString& id)
{
    m_settings->setValue(kWallpaper, id);
    m_settings->sync();
    emit wallpaperChanged(id);
}

bool ConfigManager::ownsWallpaper(const QString& id) const
{
    const WallpaperDef* def = WallpaperCatalog::find(id);
    if (!def)
        return false;
    return isFreeWallpaper(def) || m_settings->value(kWallpaperOwned).toStringList().contains(id);
}

void ConfigManager::addOwnedWallpaper(const QString& id)
{
    const WallpaperDef* def = WallpaperCatalog::find(id);
    if (!def || isFreeWallpaper(def))
        return;
    recordOwned(m_settings, kWallpaperOwned, id);
}

int ConfigManager::wallpaperVeil() const
{
    return clampVeil(m_settings->value(kVeil, 130).toInt());
}

void ConfigManager::setWallpaperVeil(int alpha)
{
    m_settings->setValue(kVeil, clampVeil(alpha));
    m_settings->sync();
    emit wallpaperChanged(wallpaper());
}

bool ConfigManager::ownsDiaryBackground(const QString& id) const
{
    return !id.isEmpty() && m_settings->value(kDiaryOwned).toStringList().contains(id);
}

void ConfigManager::addOwnedDiaryBackground(const QString& id)
{
    if (id.isEmpty())
        return;
    recordOwned(m_settings, kDiaryOwned, id);
}

} // namespace Core
