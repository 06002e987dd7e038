#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace Desktop {

class CharacterWidget;

// Keeps the user's companions (pets and plants) in slots and routes events to their windows.
class CompanionHub : public QObject
{
    Q_OBJECT
public:
    static CompanionHub* instance();

    // Brings every companion's window back onto the desktop, shows it and restacks the windows.
    void showAllPets();
    bool anyPetVisible() const;

    QList<CharacterWidget*> petWidgets() const;

private:
    CompanionHub() = default;
    QList<QPointer<CharacterWidget>> m_widgets;
};

} // namespace Desktop
