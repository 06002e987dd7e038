#include "pets/PetExplore.h"

#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/BoxBurst.h"
#include "pets/PetHousehold.h"
#include "pets/PetMotion.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QTimer>
#include <QWidget>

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

PetExplore::PetExplore(PetView& view, PetHousehold& household, PetMotion& motion, bool automatic, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
    , m_motion(motion)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PetExplore::onTimer);
    if (automatic) {
        m_idleTimer = new QTimer(this);
        m_idleTimer->setSingleShot(true);
        connect(m_idleTimer, &QTimer::timeout, this, &PetExplore::onIdleTimer);
    }
}

bool PetExplore::canOpenBox() const
{
    return m_view.hasDeclaredFrames(PetAction::ExploreOpen);
}

bool PetExplore::hidden() const
{
    return !m_view.petWindow()->isVisible() || m_view.hiddenForFullscreen() || m_view.hiddenByHotkey();
}

int PetExplore::stepMs() const
{
    return m_timer->isActive() ? m_timer->interval() : -1;
}

bool PetExplore::idleTimerActive() const
{
    return m_idleTimer && m_idleTimer->isActive();
}

bool PetExplore::start(bool userAsked)
{
    if (!m_view.mayExplore()) {
        logInfo(LogCategory::Caps, QStringLiteral("explore off, skip"));
        return false;
    }
    if (m_state != State::Home) {
        logInfo(Widget, QStringLiteral("explore: skip (already out)"));
        return false;
    }
    if (hidden()) {
        logInfo(Widget, QStringLiteral("explore: skip (visible=%1 autoHidden=%2 userHidden=%3)")
                            .arg(m_view.petWindow()->isVisible() ? 1 : 0)
                            .arg(m_view.hiddenForFullscreen() ? 1 : 0)
                            .arg(m_view.hiddenByHotkey() ? 1 : 0));
        return false;
    }
    if (!userAsked && m_view.hasCharacter() && m_view.currentAction() != PetAction::IdleBreath) {
        logInfo(Widget, QStringLiteral("explore: skip (busy, playing ") + petActionName(m_view.currentAction())
                            + QLatin1Char(')'));
        return false;
    }
    m_motion.endWanderTrip();
    m_motion.endRun(false);
    if (userAsked)
        m_view.wakeForUserAction();
    m_state = State::Leaving;
    logInfo(Widget, QStringLiteral("explore: leaving"));
    m_view.showNote(QString::fromUtf8(Texts::ExploreLeaving));
    m_view.play(PetAction::ExploreLeave, 0);
    m_timer->start(LeaveMs);
    return true;
}

void PetExplore::onLeft()
{
    if (m_state != State::Leaving)
        return;
    m_state = State::Away;
    m_view.petWindow()->hide();
    const int seconds = Core::Random::uniform(240, 2399);
    m_timer->start(seconds * 1000);
    logInfo(Widget, QStringLiteral("explore: away, back in %1s").arg(seconds));
}

void PetExplore::returnHome(bool early)
{
    if (!out())
        return;
    m_state = State::Returning;
    m_view.endHiding();
    logInfo(Widget, QStringLiteral("explore: returning (early=%1)").arg(early ? 1 : 0));
    QWidget* window = m_view.petWindow();
    window->show();
    window->raise();
    if (early) {
        m_timer->stop();
        m_state = State::Home;
        m_view.play(PetAction::IdleBreath, 0);
        return;
    }
    m_view.play(PetAction::ExploreReturn, 0);
    m_timer->start(ReturnMs);
    if (m_view.hasDeclaredFrames(PetAction::ExploreReturn))
        return;
    m_state = State::Home;
    m_timer->stop();
    reward(0);
}

bool PetExplore::actionEnded()
{
    if (m_state == State::Leaving) {
        m_view.stopAction();
        onLeft();
        return true;
    }
    if (m_state == State::Returning) {
        onReturnEnded();
        return true;
    }
    return false;
}

void PetExplore::onReturnEnded()
{
    if (m_view.hasDeclaredFrames(PetAction::ExploreReturn)) {
        m_state = State::BoxWaiting;
        m_timer->start(BoxWaitMs);
        logInfo(Widget, QStringLiteral("explore: waiting for click"));
        m_view.showNote(QString::fromUtf8(Texts::ExploreBoxWaiting));
        return;
    }
    m_view.stopAction();
    m_state = State::Home;
    m_view.play(PetAction::IdleBreath, 0);
}

void PetExplore::openBox()
{
    if (m_state != State::BoxWaiting)
        return;
    m_state = State::Home;
    m_timer->stop();
    logInfo(Widget, QStringLiteral("explore: box opened"));
    if (m_view.hasDeclaredFrames(PetAction::ExploreOpen)) {
        BoxBurst::play(m_view.screenRect());
        m_openingBox = true;
        QTimer::singleShot(OpenSceneMs, this, [this] {
            if (!m_openingBox)
                return;
            m_openingBox = false;
            m_view.play(PetAction::IdleBreath, 0);
        });
        m_view.play(PetAction::ExploreOpen, 0);
        reward(OpenRewardDelayMs);
        return;
    }
    m_openingBox = false;
    m_view.play(PetAction::IdleBreath, 0);
    reward(0);
}

void PetExplore::abandon()
{
    if (m_state == State::Home)
        return;
    m_state = State::Home;
    m_view.petWindow()->show();
}

void PetExplore::onTimer()
{
    switch (m_state) {
    case State::Leaving:
        onLeft();
        break;
    case State::Away:
        returnHome(false);
        break;
    case State::Returning:
        m_state = State::Home;
        m_view.play(PetAction::IdleBreath, 0);
        break;
    case State::BoxWaiting:
        // The box waits for the user to see it.
        if (hidden())
            m_timer->start(m_timer->interval());
        else
            openBox();
        break;
    case State::Home:
        break;
    }
}

// The trip's own lines announce the points, so the hub's points toast is held back around the award.
void PetExplore::reward(int delayMs)
{
    const int points = Core::Random::uniform(5, 20);
    m_household.setPointsToastMuted(true);
    const int granted = Core::ConfigManager::instance()->awardExplorePoints(points);
    m_household.setPointsToastMuted(false);
    DailyContentItem item;
    const bool sight = pickSight(item);
    QStringList lines;
    lines.append(granted > 0 ? QString::fromUtf8(Texts::ExplorePointsGain).arg(granted)
                             : QString::fromUtf8(Texts::ExplorePointsCapped));
    if (sight)
        lines.append(QString::fromUtf8(Texts::ExploreSightGain));
    logInfo(Widget, QStringLiteral("explore: reward ") + lines.join(QStringLiteral(" / ")));
    QTimer::singleShot(delayMs, this, [this, lines] {
        if (m_view.petWindow()->isVisible())
            m_view.showGains(lines);
    });
    if (sight && !item.text.isEmpty()) {
        const QString text = item.text;
        QTimer::singleShot(delayMs + SightLineAfterMs, this, [this, text] {
            if (m_view.petWindow()->isVisible())
                m_view.showNote(QString::fromUtf8(Texts::ExploreSawOutside).arg(text));
        });
    }
}

void PetExplore::onIdleTimer()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (m_motion.walkMode() != Core::WalkMode::Off && config->dailyCount(Core::Keys::exploreTrips) < TripsPerDay
        && start(false))
        config->addDailyCount(Core::Keys::exploreTrips, 1);
    scheduleNext();
}

void PetExplore::walkModeChanged(bool wasOff)
{
    if (m_idleTimer && (m_motion.walkMode() == Core::WalkMode::Off || wasOff))
        scheduleNext();
}

void PetExplore::scheduleNext()
{
    if (!m_idleTimer || !m_view.mayExplore())
        return;
    const Core::WalkMode mode = m_motion.walkMode();
    if (mode == Core::WalkMode::Off) {
        m_idleTimer->stop();
        return;
    }
    const int ms = mode == Core::WalkMode::Sometimes ? Core::Random::uniform(4200, 8999) * 1000
                                                     : Core::Random::uniform(2100, 4499) * 1000;
    m_idleTimer->start(ms);
}

} // namespace Desktop
