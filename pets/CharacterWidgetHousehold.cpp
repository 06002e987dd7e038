// What the hub asks of a pet window for the household: the care moments it routes to the pet and
// the home every companion's nest shows alike. The window passes them on to its parts.
#include "pets/CharacterWidget.h"

#include "pets/NestWidget.h"
#include "pets/PetCare.h"
#include "pets/PetHome.h"

namespace Desktop {

// ---- Care moments

void CharacterWidget::checkReunion()
{
    m_care->checkReunion();
}

void CharacterWidget::checkLateNight()
{
    m_care->checkLateNight();
}

void CharacterWidget::onLowNeed(const QString& dimId)
{
    m_care->onLowNeed(dimId);
}

void CharacterWidget::onLowNeedBegged(int needType)
{
    m_care->onLowNeedBegged(needType);
}

void CharacterWidget::onLowNeedMany(const QString& dimId, int count)
{
    m_care->onLowNeedMany(dimId, count);
}

void CharacterWidget::showCareLine(const QStringList& lines, int number)
{
    m_care->showCareLine(lines, number);
}

void CharacterWidget::notifyUpdated(const QString& version)
{
    m_care->notifyUpdated(version);
}

void CharacterWidget::runDailyMoments()
{
    m_care->runDailyFun();
    m_care->rollGrowthBonus();
    m_care->checkAnniversary();
}

// ---- The home

bool CharacterWidget::atHome() const
{
    return m_home->atHome();
}

bool CharacterWidget::settledAtHome() const
{
    return atHome() && !m_home->entering();
}

bool CharacterWidget::goHome(bool userAsked)
{
    return m_home->goHome(userAsked);
}

void CharacterWidget::comeOutOfHome()
{
    if (isPlant())
        m_home->movePlantOutside();
    else
        m_home->leaveHome();
}

void CharacterWidget::movePlantInside()
{
    m_home->movePlantInside();
}

NestWidget* CharacterWidget::nest() const
{
    return m_home->nest();
}

WId CharacterWidget::nestWinId() const
{
    return m_home->nestWinId();
}

QRect CharacterWidget::nestRect() const
{
    return m_home->nestRect();
}

bool CharacterWidget::nestHoldsCharacter() const
{
    return m_home->nest() && m_home->nest()->isHoldingCharacter();
}

void CharacterWidget::syncNest()
{
    m_home->syncNest();
}

void CharacterWidget::restackNest(WId after)
{
    if (m_home->nestWanted())
        m_home->restackNest(after);
}

void CharacterWidget::setNestOccupied(bool occupied)
{
    m_home->setNestOccupied(occupied);
}

void CharacterWidget::setNestCharacters(const QVector<HomeCharacter>& characters)
{
    m_home->setNestCharacters(characters);
}

void CharacterWidget::setNestExpanded(bool expanded)
{
    m_home->setNestExpanded(expanded);
}

void CharacterWidget::setNestPortrait(const QPixmap& portrait, int durationMs)
{
    m_home->setNestPortrait(portrait, durationMs);
}

void CharacterWidget::pauseNestPortrait(bool pause)
{
    m_home->pauseNestPortrait(pause);
}

} // namespace Desktop
