#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/BoxBurst.h"
#include "pets/CompanionHub.h"
#include "pets/PetMotion.h"
#include "pets/PetsTexts.h"

#include <QTimer>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int LeaveMs = 8000;
constexpr int ReturnMs = 10000;
constexpr int BoxWaitMs = 180000;
constexpr int OpenSceneMs = 2800;
constexpr int OpenRewardDelayMs = 700;
constexpr int SightLineAfterMs = 400;
constexpr int TripsPerDay = 3;

// What the pet saw outside: an explore text, else one of a few kinds by weight, else anything.
bool pickSight(DailyContentItem& item)
{
    if (DailyContentLibrary::pickFromCategory(DailyContentLibrary::CatExplore, item, -1))
        return true;
    struct Weighted { int category; int weight; };
    static const Weighted table[] = {{DailyContentLibrary::CatTrivia, 3},
                                     {DailyContentLibrary::CatPoem, 2},
                                     {DailyContentLibrary::CatQuote, 2},
                                     {DailyContentLibrary::CatProverb, 1}};
    int roll = Core::Random::uniform(0, 7);
    for (const Weighted& row : table) {
        if (roll < row.weight) {
            if (DailyContentLibrary::pickFromCategory(row.category, item, -1))
                return true;
            break;
        }
        roll -= row.weight;
    }
    return DailyContentLibrary::pickAny(item, -1);
}

} // namespace

bool CharacterWidget::hasExploreArt(PetAction action) const
{
    return m_config && m_renderer && m_config->hasAction(action) && m_renderer->hasFrames(action);
}

bool CharacterWidget::startExplore(bool userAsked)
{
    if (m_config && !m_config->canExplore()) {
        logInfo(LogCategory::Caps, QStringLiteral("explore off, skip"));
        return false;
    }
    if (m_exploreState != ExploreState::Home) {
        logInfo(Widget, QStringLiteral("explore: skip (already out)"));
        return false;
    }
    if (!isVisible() || m_fullscreenHidden || m_hotkeyHidden) {
        logInfo(Widget, QStringLiteral("explore: skip (visible=%1 autoHidden=%2 userHidden=%3)")
                            .arg(isVisible() ? 1 : 0).arg(m_fullscreenHidden ? 1 : 0).arg(m_hotkeyHidden ? 1 : 0));
        return false;
    }
    if (!userAsked && m_anim && m_anim->currentAction() != PetAction::IdleBreath) {
        logInfo(Widget, QStringLiteral("explore: skip (busy, playing ") + petActionName(m_anim->currentAction())
                            + QLatin1Char(')'));
        return false;
    }
    m_motion->endWanderTrip();
    m_motion->endRun(false);
    if (userAsked)
        wakeForUserAction();
    m_exploreState = ExploreState::Leaving;
    logInfo(Widget, QStringLiteral("explore: leaving"));
    showBubble(QString::fromUtf8(Texts::ExploreLeaving));
    playAction(PetAction::ExploreLeave, 0);
    m_exploreTimer->start(LeaveMs);
    return true;
}

void CharacterWidget::onExploreLeft()
{
    if (m_exploreState != ExploreState::Leaving)
        return;
    m_exploreState = ExploreState::Away;
    hide();
    const int seconds = Core::Random::uniform(240, 2399);
    m_exploreTimer->start(seconds * 1000);
    logInfo(Widget, QStringLiteral("explore: away, back in %1s").arg(seconds));
}

void CharacterWidget::returnFromExplore(bool early)
{
    if (m_exploreState != ExploreState::Leaving && m_exploreState != ExploreState::Away)
        return;
    m_exploreState = ExploreState::Returning;
    m_fullscreenHidden = false;
    m_hotkeyHidden = false;
    logInfo(Widget, QStringLiteral("explore: returning (early=%1)").arg(early ? 1 : 0));
    show();
    raise();
    if (early) {
        m_exploreTimer->stop();
        m_exploreState = ExploreState::Home;
        playAction(PetAction::IdleBreath, 0);
        return;
    }
    playAction(PetAction::ExploreReturn, 0);
    m_exploreTimer->start(ReturnMs);
    if (hasExploreArt(PetAction::ExploreReturn))
        return;
    m_exploreState = ExploreState::Home;
    m_exploreTimer->stop();
    exploreReward(0);
}

void CharacterWidget::onExploreReturnEnded()
{
    if (hasExploreArt(PetAction::ExploreReturn)) {
        m_exploreState = ExploreState::BoxWaiting;
        m_exploreTimer->start(BoxWaitMs);
        logInfo(Widget, QStringLiteral("explore: waiting for click"));
        showBubble(QString::fromUtf8(Texts::ExploreBoxWaiting));
        return;
    }
    if (m_anim)
        m_anim->stop();
    m_exploreState = ExploreState::Home;
    playAction(PetAction::IdleBreath, 0);
}

void CharacterWidget::openExploreBox()
{
    if (m_exploreState != ExploreState::BoxWaiting)
        return;
    m_exploreState = ExploreState::Home;
    m_exploreTimer->stop();
    logInfo(Widget, QStringLiteral("explore: box opened"));
    if (hasExploreArt(PetAction::ExploreOpen)) {
        BoxBurst::play(petScreenRect());
        m_noHelloOnHover = true;
        QTimer::singleShot(OpenSceneMs, this, [this] {
            if (!m_noHelloOnHover)
                return;
            m_noHelloOnHover = false;
            playAction(PetAction::IdleBreath, 0);
        });
        playAction(PetAction::ExploreOpen, 0);
        exploreReward(OpenRewardDelayMs);
        return;
    }
    m_noHelloOnHover = false;
    playAction(PetAction::IdleBreath, 0);
    exploreReward(0);
}

void CharacterWidget::onExploreTimer()
{
    switch (m_exploreState) {
    case ExploreState::Leaving:
        onExploreLeft();
        break;
    case ExploreState::Away:
        returnFromExplore(false);
        break;
    case ExploreState::Returning:
        m_exploreState = ExploreState::Home;
        playAction(PetAction::IdleBreath, 0);
        break;
    case ExploreState::BoxWaiting:
        // The box waits for the user to see it.
        if (!isVisible() || m_fullscreenHidden || m_hotkeyHidden)
            m_exploreTimer->start(m_exploreTimer->interval());
        else
            openExploreBox();
        break;
    case ExploreState::Home:
        break;
    }
}

// The trip's own lines announce the points, so the hub's points toast is held back around the award.
void CharacterWidget::exploreReward(int delayMs)
{
    const int points = Core::Random::uniform(5, 20);
    CompanionHub* hub = CompanionHub::instance();
    hub->setPointsToastMuted(true);
    const int granted = Core::ConfigManager::instance()->awardExplorePoints(points);
    hub->setPointsToastMuted(false);
    DailyContentItem item;
    const bool sight = pickSight(item);
    QStringList lines;
    lines.append(granted > 0 ? QString::fromUtf8(Texts::ExplorePointsGain).arg(granted)
                             : QString::fromUtf8(Texts::ExplorePointsCapped));
    if (sight)
        lines.append(QString::fromUtf8(Texts::ExploreSightGain));
    logInfo(Widget, QStringLiteral("explore: reward ") + lines.join(QStringLiteral(" / ")));
    QTimer::singleShot(delayMs, this, [this, lines] {
        if (isVisible())
            showGainLines(lines);
    });
    if (sight && !item.text.isEmpty()) {
        const QString text = item.text;
        QTimer::singleShot(delayMs + SightLineAfterMs, this, [this, text] {
            if (isVisible())
                showBubble(QString::fromUtf8(Texts::ExploreSawOutside).arg(text));
        });
    }
}

void CharacterWidget::onExploreIdleTimer()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (m_motion->walkMode() != Core::WalkMode::Off && config->dailyCount(Core::Keys::exploreTrips) < TripsPerDay
        && startExplore(false))
        config->addDailyCount(Core::Keys::exploreTrips, 1);
    scheduleNextExplore();
}

void CharacterWidget::scheduleNextExplore()
{
    if (!m_exploreIdleTimer || (m_config && !m_config->canExplore()))
        return;
    const Core::WalkMode mode = m_motion->walkMode();
    if (mode == Core::WalkMode::Off) {
        m_exploreIdleTimer->stop();
        return;
    }
    const int ms = mode == Core::WalkMode::Sometimes ? Core::Random::uniform(4200, 8999) * 1000
                                                     : Core::Random::uniform(2100, 4499) * 1000;
    m_exploreIdleTimer->start(ms);
}

} // namespace Desktop
