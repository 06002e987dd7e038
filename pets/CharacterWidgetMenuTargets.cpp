// The entries of the pet's menu that reach features not on the desktop yet: each answers here in
// the least way, and the feature's own work replaces it.
#include "pets/CharacterWidget.h"

#include "companion/FoodCatalog.h"
#include "core/Logger.h"

namespace Desktop {

namespace {
void notAvailable(const char* feature)
{
    logInfo(LogCategory::Widget, QStringLiteral("%1: not available yet").arg(QLatin1String(feature)));
}
} // namespace

void CharacterWidget::waterPlant()
{
    notAvailable("watering");
}

void CharacterWidget::feedPlant(const FoodItem& food)
{
    logInfo(LogCategory::Widget, QStringLiteral("plant care %1: not available yet").arg(food.id));
}

bool CharacterWidget::startExplore(bool)
{
    notAvailable("explore");
    return false;
}

} // namespace Desktop
