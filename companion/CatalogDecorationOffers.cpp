#include "companion/CatalogDecorationOffers.h"

#include "companion/RoomSkinCatalog.h"
#include "companion/WallpaperCatalog.h"

CatalogDecorationOffers::Offer CatalogDecorationOffers::roomSkin(const QString& id) const
{
    const RoomSkin* room = RoomSkinCatalog::find(id);
    if (!room)
        return Offer::Unknown;
    return room->free ? Offer::Free : Offer::ForSale;
}

CatalogDecorationOffers::Offer CatalogDecorationOffers::wallpaper(const QString& id) const
{
    const WallpaperDef* def = WallpaperCatalog::find(id);
    if (!def)
        return Offer::Unknown;
    return def->points < 1 ? Offer::Free : Offer::ForSale;
}
