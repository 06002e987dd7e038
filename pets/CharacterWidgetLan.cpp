#include "pets/CharacterWidget.h"

#include "pets/PetLan.h"
#include "pets/PetsTexts.h"

namespace Desktop {

// LAN mode: a typed text becomes a picture or a text announcement; an empty one is not understood.
void CharacterWidget::lanAnnounceMode(const QString& text)
{
    const QString command = PetLan::modeCommand(text);
    if (command.isEmpty()) {
        playAction(PetAction::EmotionSad, 0);
        showResultBubble(QString::fromUtf8(Texts::ExecNotUnderstood), false);
        return;
    }
    executeCommandOnly(command);
}

} // namespace Desktop
