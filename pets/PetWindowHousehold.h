#pragma once

#include "pets/PetHousehold.h"
#include "pets/PetWindowKind.h"

#include <qwindowdefs.h>

namespace Desktop {

class CharacterWidget;

// What a pet window itself asks of its household, beside what its parts ask: the windows register
// while they live and keep their slot's character. Only the window is handed this; its parts get
// the plain household.
class PetWindowHousehold : public PetHousehold
{
public:
    virtual void registerWidget(CharacterWidget* widget, PetWindowKind kind) = 0;
    virtual void unregisterWidget(CharacterWidget* widget) = 0;
    virtual QString slotPet(int slot) = 0;
    virtual void setSlotPet(int slot, const QString& characterId) = 0;
    virtual void setSlotKind(int slot, const QString& kind) = 0;
    virtual bool isPrimarySlot(int slot) = 0;
    virtual CharacterWidget* widgetForSlot(int slot) const = 0;
    virtual CharacterWidget* primaryWidget() = 0;
    // The pet that runs to a double click on the desktop.
    virtual void setDesktopClickTarget(CharacterWidget* widget) = 0;
    // One of the program's own windows (a pet, a nest, a bubble).
    virtual bool isOwnWindow(WId window) const = 0;
    virtual void hideAllPets() = 0;
    // The first desktop pet window shown on a calendar day runs that day's checks.
    virtual void runDailyChecks(CharacterWidget* widget) = 0;
};

// The household the program's pet windows live in: the companion hub.
PetWindowHousehold& household();

} // namespace Desktop
