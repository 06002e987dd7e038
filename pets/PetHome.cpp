#include "pets/PetHome.h"

#include "animation/PetConfig.h"
#include "companion/RoomSkinCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/NestWidget.h"
#include "pets/PetHousehold.h"
#include "pets/PetMotion.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int EntryMs = 650;
constexpr int DoorPx = 100;
constexpr int ArrivedPx = 25;
constexpr int ArrivedCardMs = 5000;
constexpr int SettledCardMs = 3000;
constexpr int MinHomeTimerMs = 500;
constexpr int HomeModeOffMs = 60000;

bool homeHidden()
{
    return Core::ConfigManager::instance()->read(Core::Keys::homeSkinHidden);
}
} // namespace

PetHome::PetHome(PetView& view, PetHousehold& household, PetMotion& motion, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
    , m_motion(motion)
{
}

// ---- Where the home is

QPoint PetHome::defaultAnchor() const
{
    const QWidget* w = m_view.petWindow();
    const int open = NestWidget::openSize();
    const double feet = m_view.footLineRatio();
    return {w->x() + (w->width() - open) / 2, w->y() + int(w->height() * feet) - int(open * feet)};
}

QPoint PetHome::nestAnchor()
{
    bool ok = false;
    QPoint anchor = m_household.homeAnchor(&ok);
    if (!ok) {
        anchor = defaultAnchor();
        m_household.setHomeAnchor(anchor);
        logInfo(Widget, QStringLiteral("home: anchored at (%1,%2) feetF=%3")
                            .arg(anchor.x()).arg(anchor.y()).arg(m_view.footLineRatio(), 0, 'f', 3));
        return anchor;
    }
    const int open = NestWidget::openSize();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!QGuiApplication::screenAt(anchor + QPoint(open / 2, open / 2)) && primary) {
        const QRect area = primary->availableGeometry();
        anchor = QPoint(std::max(area.left(), std::min(anchor.x(), std::max(area.left(), area.right() + 1 - open))),
                        std::max(area.top(), std::min(anchor.y(), std::max(area.top(), area.bottom() + 1 - open))));
        m_household.setHomeAnchor(anchor);
        logInfo(Widget, QStringLiteral("home: off-screen, clamped to (%1,%2)").arg(anchor.x()).arg(anchor.y()));
    }
    return anchor;
}

// The folded square sits in the middle of where the open one would be. The open one is pushed
// only as far as its screen's work area needs, so its door stays as near the pet as it can, and
// it folds back onto the badge's own place.
QPoint PetHome::nestTopLeft()
{
    const QPoint anchor = nestAnchor();
    const int open = NestWidget::openSize();
    if (m_nest && m_nest->isExpanded()) {
        const QScreen* screen = QGuiApplication::screenAt(anchor + QPoint(open / 2, open / 2));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return anchor;
        const QRect area = screen->availableGeometry();
        return {std::max(area.left(), std::min(anchor.x(), area.right() + 1 - open)),
                std::max(area.top(), std::min(anchor.y(), area.bottom() + 1 - open))};
    }
    const int shift = (open - NestWidget::collapsedSize()) / 2;
    return anchor + QPoint(shift, shift);
}

QRect PetHome::nestRect()
{
    if (!m_nest || !m_nest->isVisible())
        return {};
    const int side = m_nest->isExpanded() ? NestWidget::openSize() : NestWidget::collapsedSize();
    return QRect(nestTopLeft(), QSize(side, side));
}

QPoint PetHome::doorPoint()
{
    const QPoint anchor = nestAnchor();
    const int open = NestWidget::openSize();
    const double feet = m_view.footLineRatio();
    const int height = m_view.petWindow()->height();
    return {anchor.x() + open / 2, anchor.y() + height / 2 + int(open * feet) - int(height * feet)};
}

int PetHome::distanceToDoor()
{
    const QPoint d = m_view.petWindow()->frameGeometry().center() - doorPoint();
    return int(std::hypot(double(d.x()), double(d.y())));
}

bool PetHome::roomHasYard()
{
    return RoomSkinCatalog::hasYard(roomSkinId());
}

// ---- The nest window

NestWidget* PetHome::nest() const
{
    return m_nest;
}

WId PetHome::nestWinId() const
{
    return m_nest ? m_nest->nativeHandle() : 0;
}

bool PetHome::nestWanted() const
{
    return !m_view.hiddenByHotkey() && !m_view.hiddenForFullscreen() && (m_view.petWindow()->isVisible() || m_atHome)
           && !homeHidden();
}

void PetHome::ensureNest()
{
    if (m_view.careSlot() < 0 || m_closed || m_nest || roomSkinId().isEmpty())
        return;
    m_nest = new NestWidget(nullptr);
    PetHousehold* household = &m_household;
    connect(m_nest, &NestWidget::expandRequested, this, [household] { household->setNestExpanded(true); });
    connect(m_nest, &NestWidget::collapseRequested, this, [household] { household->setNestExpanded(false); });
    connect(m_nest, &NestWidget::dismissRequested, this, [household] { household->foldNest(); });
    connect(m_nest, &NestWidget::summonRequested, this, [household] { household->summonHome(); });
    connect(m_nest, &NestWidget::contextMenuRequested, this,
            [household](const QPoint& at) { household->showHomeMenu(at); });
    connect(m_nest, &NestWidget::portraitHover, this, [household](bool inside) { household->pausePortrait(inside); });
    connect(m_nest, &NestWidget::pressed, this, [household] { household->restackWindows(); }, Qt::QueuedConnection);
    connect(m_nest, &NestWidget::homeCharacterMoved, this,
            [household](int slot, double centerFrac) { household->assignHomePosition(slot, centerFrac); });
    m_nest->move(nestTopLeft());
    Platform::whenTakenIn(m_nest, [household] { household->restackWindows(); });
    initHomeTimer();
}

void PetHome::destroyNest()
{
    if (!m_nest)
        return;
    m_nest->hide();
    delete m_nest;
    if (m_homeTimer)
        m_homeTimer->stop();
    m_motion.dropHomeGoal();
    if (!m_atHome)
        m_motion.restAtHomeUntil(0);
}

void PetHome::close()
{
    m_closed = true;
    destroyNest();
}

void PetHome::syncNest()
{
    ensureNest();
    if (!m_nest)
        return;
    if (!nestWanted()) {
        m_nest->hide();
        return;
    }
    m_nest->setOccupied(m_household.anyPetInHome());
    m_nest->setHomeCharacters(m_household.homeFrames());
    m_nest->setExpanded(m_household.nestExpanded());
    if (m_household.hasPortrait())
        m_nest->setPortrait(m_household.portrait(), m_household.portraitRemainingMs());
    m_nest->move(nestTopLeft());
    m_nest->show();
    m_household.restackWindows();
}

void PetHome::setNestExpanded(bool expanded)
{
    if (!m_nest)
        return;
    m_nest->setExpanded(expanded);
    if (m_nest->isVisible())
        m_nest->move(nestTopLeft());
}

void PetHome::setNestCharacters(const QVector<HomeCharacter>& characters)
{
    if (m_nest)
        m_nest->setHomeCharacters(characters);
}

void PetHome::setNestOccupied(bool occupied)
{
    if (m_nest)
        m_nest->setOccupied(occupied);
}

void PetHome::setNestPortrait(const QPixmap& portrait, int durationMs)
{
    if (m_nest)
        m_nest->setPortrait(portrait, durationMs);
}

void PetHome::pauseNestPortrait(bool pause)
{
    if (m_nest)
        m_nest->pausePortrait(pause);
}

void PetHome::restackNest(WId after)
{
    if (nestWanted() && m_nest && m_nest->isVisible() && after)
        m_nest->stackUnder(after);
}

bool PetHome::nestHoldsCharacter() const
{
    return m_nest && m_nest->isHoldingCharacter();
}

void PetHome::onSkinBackgroundChanged()
{
    if (m_atHome && !roomHasYard()) {
        leaveHome();
        m_household.parkAtCorner(m_view.careSlot());
    }
    destroyNest();
    ensureNest();
    syncNest();
    if (m_nest && m_view.careSlot() >= 0 && m_view.isPlantKind() && !m_atHome && roomHasYard()
        && m_household.slotInHome(m_view.careSlot()))
        movePlantInside();
}

// ---- Going home, resting, coming out

bool PetHome::goHome(bool userAsked)
{
    if (!m_nest)
        return false;
    if (userAsked && m_view.asleep()) {
        logInfo(Widget, QStringLiteral("home: user asked while asleep, waking to go"));
        m_view.wakeToGo();
    }
    const int dist = distanceToDoor();
    if (dist < DoorPx) {
        logInfo(Widget, QStringLiteral("home: at the door dist=%1, walking in").arg(dist));
        enterHomeRest();
        scheduleHome();
        return true;
    }
    const QPoint door = doorPoint();
    if (!m_motion.runToPoint(door, false, false, userAsked, PetMotion::Goal::Home))
        return false;
    logInfo(Widget, QStringLiteral("home: going home dist=%1 target=(%2,%3)").arg(dist).arg(door.x()).arg(door.y()));
    return true;
}

void PetHome::walkEnded(bool arrived)
{
    if (arrived && m_nest) {
        const int dist = distanceToDoor();
        if (dist < ArrivedPx) {
            if (m_view.hasArt(PetAction::IdleLookaround))
                m_view.play(PetAction::IdleLookaround);
            if (m_view.castLine(QStringLiteral("home.arrived"), false)) {
                m_view.showCard(QString::fromUtf8(Texts::HomeArrived), false, PetView::LightCard);
                QTimer::singleShot(ArrivedCardMs, this, [this] { m_view.hideSpeech(); });
            }
            logInfo(Widget, QStringLiteral("home: arrived dist=%1").arg(dist));
            enterHomeRest();
        } else {
            logInfo(Widget, QStringLiteral("home: ended %1px from home, not home").arg(dist));
        }
    }
    scheduleHome();
}

void PetHome::enterHome()
{
    if (m_atHome || !m_nest)
        return;
    m_atHome = true;
    m_entering = true;
    logInfo(Widget, QStringLiteral("home: entering"));
    m_nest->flash();
    if (!m_entryTimer) {
        m_entryTimer = new QTimer(this);
        m_entryTimer->setSingleShot(true);
        connect(m_entryTimer, &QTimer::timeout, this, &PetHome::onHomeEntered);
    }
    m_entryTimer->start(EntryMs);
}

void PetHome::onHomeEntered()
{
    if (!m_entering)
        return;
    m_entering = false;
    if (!m_atHome)
        return;
    m_view.petWindow()->hide();
    logInfo(Widget, QStringLiteral("home: tucked in (desktop hidden)"));
    m_household.updateHomeOccupancy();
}

void PetHome::dropped()
{
    const QWidget* w = m_view.petWindow();
    if (m_nest && m_nest->isVisible() && !m_atHome && !m_view.isPlantKind()
        && m_nest->frameGeometry().contains(w->frameGeometry().center())) {
        logInfo(Widget, QStringLiteral("home: dropped onto the nest, going in"));
        enterHomeRest();
        scheduleHome();
    }
}

void PetHome::enterHomeRest()
{
    enterHome();
    const int rest = Core::Random::uniform(180, 600);
    m_motion.restAtHomeUntil(Core::Clock::elapsedMs() + qint64(rest) * 1000);
    logInfo(Widget, QStringLiteral("home: rest %1s").arg(rest));
}

void PetHome::leaveHome()
{
    m_entering = false;
    if (!m_atHome)
        return;
    m_atHome = false;
    m_motion.restAtHomeUntil(0);
    if (m_entryTimer)
        m_entryTimer->stop();
    logInfo(Widget, QStringLiteral("home: out"));
    if (m_view.hiddenByHotkey() || m_view.hiddenForFullscreen())
        syncNest();
    else
        m_view.petWindow()->show();
    m_household.updateHomeOccupancy();
}

void PetHome::settleHere()
{
    if (!m_nest)
        return;
    const QPoint anchor = defaultAnchor();
    m_household.setHomeAnchor(anchor);
    m_household.syncAllNests();
    m_view.showCard(QString::fromUtf8(Texts::HomeSettledHere), true, PetView::LightCard);
    QTimer::singleShot(SettledCardMs, this, [this] { m_view.hideSpeech(); });
    logInfo(Widget, QStringLiteral("home: set at (%1,%2)").arg(anchor.x()).arg(anchor.y()));
}

void PetHome::movePlantInside()
{
    const int slot = m_view.careSlot();
    if (m_atHome || !m_nest || slot < 0 || !m_view.isPlantKind() || !roomHasYard())
        return;
    m_atHome = true;
    m_household.setSlotInHome(slot, true);
    m_nest->flash();
    logInfo(Widget, QStringLiteral("plant: moved inside"));
    m_view.petWindow()->hide();
    m_household.updateHomeOccupancy();
}

void PetHome::movePlantOutside()
{
    const int slot = m_view.careSlot();
    if (!m_atHome || slot < 0)
        return;
    m_household.setSlotInHome(slot, false);
    logInfo(Widget, QStringLiteral("plant: moved outside"));
    leaveHome();
}

void PetHome::comeOutOfHome()
{
    if (m_view.isPlantKind())
        movePlantOutside();
    else
        leaveHome();
}

// ---- The home timer

void PetHome::initHomeTimer()
{
    if (!m_homeTimer) {
        m_homeTimer = new QTimer(this);
        m_homeTimer->setSingleShot(true);
        connect(m_homeTimer, &QTimer::timeout, this, &PetHome::onHomeTimer);
    }
    scheduleHome();
}

void PetHome::scheduleHome()
{
    if (!m_homeTimer || m_view.isPlantKind())
        return;
    qint64 remaining = 0;
    const bool resting = m_motion.homeRestPending(&remaining);
    qint64 ms = 0;
    if (m_atHome) {
        ms = std::max<qint64>(MinHomeTimerMs, resting ? remaining : 0);
    } else {
        const int mode = Core::ConfigManager::instance()->read(Core::Keys::homeMode);
        if (mode == 0)
            ms = HomeModeOffMs;
        else
            ms = qint64(mode == 2 ? Core::Random::uniform(2400, 5399) : Core::Random::uniform(4800, 10799)) * 1000;
        if (resting)
            ms = std::max(ms, remaining);
    }
    m_homeTimer->start(int(ms));
}

int PetHome::homeTimerLeftMs() const
{
    return m_homeTimer && m_homeTimer->isActive() ? m_homeTimer->remainingTime() : -1;
}

void PetHome::onHomeTimer()
{
    if (m_atHome) {
        leaveHome();
    } else {
        qint64 remaining = 0;
        if (Core::ConfigManager::instance()->read(Core::Keys::homeMode) >= 1 && !m_motion.homeRestPending(&remaining) && m_nest
            && !m_view.busyReason(false) && !m_view.cornerMode() && goHome(false))
            return;
    }
    scheduleHome();
}

} // namespace Desktop
