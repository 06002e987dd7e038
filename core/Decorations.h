#pragma once

#include <QSettings>
#include <QString>

namespace Core {

class DecorationOffers;
class GalleryUnlocks;

// Owned decorations (room skins, wallpapers, diary backgrounds) and the room skin, wallpaper and
// veil in use. Free decorations count as owned without being recorded; ownership only grows.
class Decorations
{
public:
    Decorations(QSettings& settings, const GalleryUnlocks& gallery, const DecorationOffers& offers)
        : m_settings(settings), m_gallery(gallery), m_offers(offers)
    {
    }

    // The setters synchronise the file.
    void setSkinBackground(const QString& skin);
    // A room skin, or "gallery:<picture>" for an unlocked gallery picture.
    bool hasSkin(const QString& skin) const;
    bool ownsSkin(const QString& id) const;
    void addOwnedSkin(const QString& id);
    void setWallpaper(const QString& id);
    bool ownsWallpaper(const QString& id) const;
    void addOwnedWallpaper(const QString& id);
    void setWallpaperVeil(int alpha);
    bool ownsDiaryBackground(const QString& id) const;
    void addOwnedDiaryBackground(const QString& id);

private:
    QSettings& m_settings;
    const GalleryUnlocks& m_gallery;
    const DecorationOffers& m_offers;
};

} // namespace Core
