// The window's side of the mood: what its moments see of the pet.
#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "pets/PetCommands.h"
#include "pets/PetMood.h"
#include "pets/PetMotion.h"
#include "pets/PetSpeech.h"
#include "pets/PetsTexts.h"

#include <QLabel>

namespace Desktop {

void CharacterWidget::showMoodPanel()
{
    m_mood->showPanel();
}

bool CharacterWidget::moving() const
{
    return m_motion->isRunning() || m_motion->isWandering();
}

bool CharacterWidget::talking() const
{
    return m_commands->inputShown() || m_speech->bubbleShown();
}

QStringList CharacterWidget::ambientLines() const
{
    return m_config ? m_config->ambientLines() : QStringList();
}

bool CharacterWidget::hasFrames(PetAction action) const
{
    return m_renderer && m_renderer->hasFrames(action);
}

} // namespace Desktop
