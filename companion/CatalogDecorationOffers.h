#pragma once

#include "core/DecorationOffers.h"

// The settings store's view of the room-skin and wallpaper catalogues: free rooms are those the
// catalogue marks free, free wallpapers those priced below one point.
class CatalogDecorationOffers : public Core::DecorationOffers
{
public:
    Offer roomSkin(const QString& id) const override;
    Offer wallpaper(const QString& id) const override;
};
