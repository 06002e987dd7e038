#include "core/Decorations.h"

#include "core/DecorationOffers.h"
#include "core/GalleryUnlocks.h"
#include "core/SettingsKeys.h"

namespace Core {

namespace {
using Offer = DecorationOffers::Offer;

const QString kGalleryPrefix = QStringLiteral("gallery:");

// Appends the id unless listed and syncs either way.
void recordOwned(QSettings& settings, const Key<QStringList>& key, const QString& id)
{
    appendIdOnce(settings, key.name(), id);
    syncSettingsFile(settings);
}
} // namespace

void Decorations::setSkinBackground(const QString& skin)
{
    writeKey(m_settings, Keys::skinBackground, skin);
    syncSettingsFile(m_settings);
}

bool Decorations::hasSkin(const QString& skin) const
{
    if (skin.startsWith(kGalleryPrefix)) {
        const QString picture = skin.mid(kGalleryPrefix.size());
        return !picture.isEmpty() && m_gallery.isUnlocked(picture);
    }
    return ownsSkin(skin);
}

bool Decorations::ownsSkin(const QString& id) const
{
    return m_offers.roomSkin(id) == Offer::Free || readKey(m_settings, Keys::ownedSkins).contains(id);
}

void Decorations::addOwnedSkin(const QString& id)
{
    if (m_offers.roomSkin(id) == Offer::ForSale)
        recordOwned(m_settings, Keys::ownedSkins, id);
}

void Decorations::setWallpaper(const QString& id)
{
    writeKey(m_settings, Keys::wallpaper, id);
    syncSettingsFile(m_settings);
}

bool Decorations::ownsWallpaper(const QString& id) const
{
    switch (m_offers.wallpaper(id)) {
    case Offer::Unknown: return false;
    case Offer::Free: return true;
    case Offer::ForSale: break;
    }
    return readKey(m_settings, Keys::ownedWallpapers).contains(id);
}

void Decorations::addOwnedWallpaper(const QString& id)
{
    if (m_offers.wallpaper(id) == Offer::ForSale)
        recordOwned(m_settings, Keys::ownedWallpapers, id);
}

void Decorations::setWallpaperVeil(int alpha)
{
    writeKey(m_settings, Keys::wallpaperVeil, alpha);
    syncSettingsFile(m_settings);
}

bool Decorations::ownsDiaryBackground(const QString& id) const
{
    return !id.isEmpty() && readKey(m_settings, Keys::ownedDiaryBackgrounds).contains(id);
}

void Decorations::addOwnedDiaryBackground(const QString& id)
{
    if (!id.isEmpty())
        recordOwned(m_settings, Keys::ownedDiaryBackgrounds, id);
}

} // namespace Core
