// The window's side of its parts: what they see of it through the view, and the few calls the
// rest of the window makes into them.
#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "core/Logger.h"
#include "pets/CompanionHub.h"
#include "pets/PetExplore.h"
#include "pets/PetMotion.h"
#include "companion/NeedModel.h"
#include "pets/PetCare.h"
#include "pets/PetLan.h"
#include "pets/PetNaps.h"
#include "pets/PetPlants.h"
#include "pets/PetToys.h"

#include <algorithm>

namespace Desktop {

PetAction CharacterWidget::currentAction() const
{
    return m_anim ? m_anim->currentAction() : PetAction::None;
}

void CharacterWidget::stopAction()
{
    if (m_anim)
        m_anim->stop();
}

int CharacterWidget::resumeFrame(PetAction action) const
{
    return m_config ? m_config->sprites().value(action).resumeFrame : -1;
}

void CharacterWidget::setResumeFrame(PetAction action, int frame)
{
    if (m_renderer)
        m_renderer->setResumeFrame(action, frame);
}

bool CharacterWidget::inSight() const
{
    return isVisible() && !m_hotkeyHidden && !m_fullscreenHidden;
}

bool CharacterWidget::freeToGo() const
{
    return !m_motion->isRunning() && !m_explore->exploring() && inSight() && !m_toys->catWandActive();
}

bool CharacterWidget::runTo(const QPoint& centre)
{
    return m_motion->runToPoint(centre, false, false, true);
}

bool CharacterWidget::hasActionArt(PetAction action) const
{
    if (!m_config || !m_config->hasAction(action) || !m_config->sprites().contains(action))
        return false;
    return !m_renderer || m_renderer->isLoaded() || m_renderer->hasFrames(action);
}

bool CharacterWidget::mayMove() const
{
    return !m_config || m_config->canMove();
}

void CharacterWidget::setMirrored(bool mirrored)
{
    if (m_renderer)
        m_renderer->setMirrored(mirrored);
}

bool CharacterWidget::catWandActive() const
{
    return m_toys->catWandActive();
}

bool CharacterWidget::mayPlayBall() const
{
    return !m_config || m_config->canPlayBall();
}

void CharacterWidget::playWithBall()
{
    m_toys->startSelfPlayBall(false);
}

int CharacterWidget::spriteClipMs(PetAction action) const
{
    if (!m_config)
        return 0;
    const SpriteActionSpec spec = m_config->sprites().value(action);
    return spec.count > 0 && spec.fps > 0 ? std::max(1, spec.count * 1000 / spec.fps) : 0;
}

void CharacterWidget::enableDesktopClickRun()
{
    CompanionHub::instance()->setDesktopClickTarget(this);
    logInfo(LogCategory::Widget, QStringLiteral("desktop-click run enabled"));
}

void CharacterWidget::onDesktopDoubleClicked(const QPoint& global)
{
    logInfo(LogCategory::Widget, QStringLiteral("desktop double-click at (%1,%2)").arg(global.x()).arg(global.y()));
    m_motion->runToPoint(global, false, false, false);
}

bool CharacterWidget::isSnoozing() const
{
    return m_naps->isSnoozing();
}

bool CharacterWidget::tiredNap() const
{
    return m_naps->tiredNap();
}

void CharacterWidget::wakeForUserAction()
{
    m_naps->wakeForUserAction();
}

QString CharacterWidget::pickLine(const QStringList& lines)
{
    return PetCare::pickLine(lines);
}

void CharacterWidget::showQuote(const QString& text, int durationMs, const QString& favoriteText, int category)
{
    showQuoteBubble(text, durationMs, QString(), favoriteText, category);
}

void CharacterWidget::openRiddle(const QString& question, const QString& answer, const QString& prefix)
{
    setOpenRiddle(question, answer, prefix);
    ensureRiddleCard();
}

bool CharacterWidget::isPrimary() const
{
    return CompanionHub::instance()->primaryWidget() == this;
}

void CharacterWidget::waterPlant()
{
    m_plants->waterPlant();
}

void CharacterWidget::feedPlant(const FoodItem& food)
{
    m_plants->feedPlant(food);
}

void CharacterWidget::reloadCharacter()
{
    loadPetConfig();
    update();
}

void CharacterWidget::changeNeed(const QString& key, int delta)
{
    if (Core::NeedModel* model = needModel())
        model->change(key, delta);
}

QString CharacterWidget::lanCommand(const QString& typed) const
{
    return PetLan::modeCommand(typed);
}

void CharacterWidget::lanAnnounceIntent(const Command::ParsedCommand& parsed)
{
    m_lan->announce(parsed);
}

bool CharacterWidget::exploring() const
{
    return m_explore->exploring();
}

bool CharacterWidget::mayExplore() const
{
    return !m_config || m_config->canExplore();
}

bool CharacterWidget::hasDeclaredFrames(PetAction action) const
{
    return m_config && m_renderer && m_config->hasAction(action) && m_renderer->hasFrames(action);
}

void CharacterWidget::endHiding()
{
    m_fullscreenHidden = false;
    m_hotkeyHidden = false;
}

} // namespace Desktop
