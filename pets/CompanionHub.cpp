#include "pets/CompanionHub.h"

#include "pets/CharacterWidget.h"

namespace Desktop {

CompanionHub* CompanionHub::instance()
{
    static CompanionHub* hub = new CompanionHub;
    return hub;
}

QList<CharacterWidget*> CompanionHub::petWidgets() const
{
    QList<CharacterWidget*> widgets;
    for (const auto& w : m_widgets) {
        if (w)
            widgets.append(w);
    }
    return widgets;
}

void CompanionHub::showAllPets()
{
    for (CharacterWidget* w : petWidgets()) {
        w->show();
        w->raise();
    }
}

bool CompanionHub::anyPetVisible() const
{
    for (CharacterWidget* w : petWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

} // namespace Desktop
