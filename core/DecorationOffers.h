#pragma once

#include <QString>

namespace Core {

// Which decorations the catalogues offer and which of them must be bought. The program's frame
// installs the implementation (ConfigManager::setDecorationOffers) before the store is first used.
class DecorationOffers
{
public:
    enum class Offer { Unknown, Free, ForSale };

    virtual ~DecorationOffers() = default;

    virtual Offer roomSkin(const QString& id) const = 0;
    virtual Offer wallpaper(const QString& id) const = 0;
};

} // namespace Core
