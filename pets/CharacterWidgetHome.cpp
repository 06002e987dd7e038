#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "companion/RoomSkinCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/CompanionHub.h"
#include "pets/NestWidget.h"
#include "pets/PetExplore.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetsTexts.h"
#include "platform/WindowStack.h"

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
    return Core::ConfigManager::instance()->homeSkinHidden();
}
} // namespace

// ---- Where the home is

QPoint CharacterWidget::defaultAnchor() const
{
    const int open = NestWidget::openSize();
    const double feet = footLineRatio();
    return {x() + (width() - open) / 2, y() + int(height() * feet) - int(open * feet)};
}

QPoint CharacterWidget::nestAnchor()
{
    bool ok = false;
    QPoint anchor = CompanionHub::homeAnchor(&ok);
    if (!ok) {
        anchor = defaultAnchor();
        CompanionHub::setHomeAnchor(anchor);
        logInfo(Widget, QStringLiteral("home: anchored at (%1,%2) feetF=%3")
                            .arg(anchor.x()).arg(anchor.y()).arg(footLineRatio(), 0, 'f', 3));
        return anchor;
    }
    const int open = NestWidget::openSize();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!QGuiApplication::screenAt(anchor + QPoint(open / 2, open / 2)) && primary) {
        const QRect area = primary->availableGeometry();
        anchor = QPoint(std::max(area.left(), std::min(anchor.x(), std::max(area.left(), area.right() + 1 - open))),
                        std::max(area.top(), std::min(anchor.y(), std::max(area.top(), area.bottom() + 1 - open))));
        CompanionHub::setHomeAnchor(anchor);
        logInfo(Widget, QStringLiteral("home: off-screen, clamped to (%1,%2)").arg(anchor.x()).arg(anchor.y()));
    }
    return anchor;
}

// The folded square sits in the middle of where the open one would be.
QPoint CharacterWidget::nestTopLeft()
{
    const QPoint anchor = nestAnchor();
    if (m_nest && m_nest->isExpanded())
        return anchor;
    const int shift = (NestWidget::openSize() - NestWidget::collapsedSize()) / 2;
    return anchor + QPoint(shift, shift);
}

QRect CharacterWidget::nestRect()
{
    if (!m_nest || !m_nest->isVisible())
        return {};
    const int side = m_nest->isExpanded() ? NestWidget::openSize() : NestWidget::collapsedSize();
    return QRect(nestTopLeft(), QSize(side, side));
}

QPoint CharacterWidget::doorPoint()
{
    const QPoint anchor = nestAnchor();
    const int open = NestWidget::openSize();
    const double feet = footLineRatio();
    return {anchor.x() + open / 2, anchor.y() + height() / 2 + int(open * feet) - int(height() * feet)};
}

int CharacterWidget::distanceToDoor()
{
    const QPoint d = frameGeometry().center() - doorPoint();
    return int(std::hypot(double(d.x()), double(d.y())));
}

bool CharacterWidget::roomHasYard() const
{
    return RoomSkinCatalog::hasYard(roomSkinId());
}

// ---- The nest window

NestWidget* CharacterWidget::nest() const
{
    return m_nest;
}

WId CharacterWidget::nestWinId() const
{
    return m_nest ? m_nest->nativeHandle() : 0;
}

bool CharacterWidget::nestWanted() const
{
    return !m_hotkeyHidden && !m_fullscreenHidden && (isVisible() || m_atHome) && !homeHidden();
}

void CharacterWidget::ensureNest()
{
    if (!hasSlot() || m_destroying || m_nest || roomSkinId().isEmpty())
        return;
    m_nest = new NestWidget(nullptr);
    // The hub may be rebuilt (tests): each request asks the current one.
    const auto hub = [] { return CompanionHub::instance(); };
    connect(m_nest, &NestWidget::expandRequested, this, [hub] { hub()->setNestExpanded(true); });
    connect(m_nest, &NestWidget::collapseRequested, this, [hub] { hub()->setNestExpanded(false); });
    connect(m_nest, &NestWidget::dismissRequested, this, [hub] { hub()->foldNest(); });
    connect(m_nest, &NestWidget::summonRequested, this, [hub] { hub()->summonHome(); });
    connect(m_nest, &NestWidget::contextMenuRequested, this, [hub](const QPoint& at) { hub()->showHomeMenu(at); });
    connect(m_nest, &NestWidget::portraitHover, this, [hub](bool inside) { hub()->pausePortrait(inside); });
    connect(m_nest, &NestWidget::pressed, this, [hub] { hub()->restackWindows(); }, Qt::QueuedConnection);
    connect(m_nest, &NestWidget::homeCharacterMoved, this,
            [hub](int slot, double centerFrac) { hub()->assignHomePosition(slot, centerFrac); });
    m_nest->move(nestTopLeft());
    initHomeTimer();
}

void CharacterWidget::destroyNest()
{
    if (!m_nest)
        return;
    m_nest->hide();
    delete m_nest;
    if (m_homeTimer)
        m_homeTimer->stop();
    m_motion->dropHomeGoal();
    if (!m_atHome)
        m_motion->restAtHomeUntil(0);
}

void CharacterWidget::syncNest()
{
    ensureNest();
    if (!m_nest)
        return;
    if (!nestWanted()) {
        m_nest->hide();
        return;
    }
    CompanionHub* hub = CompanionHub::instance();
    m_nest->setOccupied(hub->anyPetInHome());
    m_nest->setHomeCharacters(hub->homeFrames());
    m_nest->setExpanded(hub->nestExpanded());
    if (hub->hasPortrait())
        m_nest->setPortrait(hub->portrait(), hub->portraitRemainingMs());
    m_nest->move(nestTopLeft());
    m_nest->show();
    hub->restackWindows();
}

void CharacterWidget::setNestExpanded(bool expanded)
{
    if (!m_nest)
        return;
    m_nest->setExpanded(expanded);
    if (m_nest->isVisible())
        m_nest->move(nestTopLeft());
}

void CharacterWidget::setNestCharacters(const QVector<HomeCharacter>& characters)
{
    if (m_nest)
        m_nest->setHomeCharacters(characters);
}

void CharacterWidget::setNestOccupied(bool occupied)
{
    if (m_nest)
        m_nest->setOccupied(occupied);
}

void CharacterWidget::setNestPortrait(const QPixmap& portrait, int durationMs)
{
    if (m_nest)
        m_nest->setPortrait(portrait, durationMs);
}

void CharacterWidget::pauseNestPortrait(bool pause)
{
    if (m_nest)
        m_nest->pausePortrait(pause);
}

void CharacterWidget::restackNest(WId after)
{
    if (m_nest && m_nest->isVisible() && after)
        m_nest->stackUnder(after);
}

void CharacterWidget::onSkinBackgroundChanged()
{
    CompanionHub* hub = CompanionHub::instance();
    if (m_atHome && !roomHasYard()) {
        leaveHome();
        hub->parkAtCorner(m_slotId);
    }
    destroyNest();
    ensureNest();
    syncNest();
    if (m_nest && hasSlot() && isPlant() && !m_atHome && roomHasYard() && hub->slotInHome(m_slotId))
        movePlantInside();
}

// ---- Going home, resting, coming out

bool CharacterWidget::goHome(bool userAsked)
{
    if (!m_nest)
        return false;
    const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
    if (userAsked && (current == PetAction::SleepStart || current == PetAction::IdleSleep
                      || (m_naps->peeking() && current == PetAction::SnoozePeek))) {
        logInfo(Widget, QStringLiteral("home: user asked while asleep, waking to go"));
        m_naps->wakeFromSnooze(false);
    }
    const int dist = distanceToDoor();
    if (dist < DoorPx) {
        logInfo(Widget, QStringLiteral("home: at the door dist=%1, walking in").arg(dist));
        enterHomeRest();
        scheduleHome();
        return true;
    }
    const QPoint door = doorPoint();
    if (!m_motion->runToPoint(door, false, false, userAsked, PetMotion::Goal::Home))
        return false;
    logInfo(Widget, QStringLiteral("home: going home dist=%1 target=(%2,%3)").arg(dist).arg(door.x()).arg(door.y()));
    return true;
}

void CharacterWidget::endWalkHome(bool arrived)
{
    if (arrived && m_nest) {
        const int dist = distanceToDoor();
        if (dist < ArrivedPx) {
            if (hasActionArt(PetAction::IdleLookaround))
                playAction(PetAction::IdleLookaround, 0);
            if (tryCast(QStringLiteral("home.arrived"), false)) {
                showCardBubble(QString::fromUtf8(Texts::HomeArrived), false, 0);
                QTimer::singleShot(ArrivedCardMs, this, &CharacterWidget::hideBubbles);
            }
            logInfo(Widget, QStringLiteral("home: arrived dist=%1").arg(dist));
            enterHomeRest();
        } else {
            logInfo(Widget, QStringLiteral("home: ended %1px from home, not home").arg(dist));
        }
    }
    scheduleHome();
}

void CharacterWidget::enterHome()
{
    if (m_atHome || !m_nest)
        return;
    m_atHome = true;
    m_homeEntering = true;
    logInfo(Widget, QStringLiteral("home: entering"));
    m_nest->flash();
    if (!m_homeEntryTimer) {
        m_homeEntryTimer = new QTimer(this);
        m_homeEntryTimer->setSingleShot(true);
        connect(m_homeEntryTimer, &QTimer::timeout, this, &CharacterWidget::onHomeEntered);
    }
    m_homeEntryTimer->start(EntryMs);
}

void CharacterWidget::onHomeEntered()
{
    if (!m_homeEntering)
        return;
    m_homeEntering = false;
    if (!m_atHome)
        return;
    hide();
    logInfo(Widget, QStringLiteral("home: tucked in (desktop hidden)"));
    CompanionHub::instance()->updateHomeOccupancy();
}

void CharacterWidget::enterHomeRest()
{
    enterHome();
    const int rest = Core::Random::uniform(180, 600);
    m_motion->restAtHomeUntil(Core::Clock::elapsedMs() + qint64(rest) * 1000);
    logInfo(Widget, QStringLiteral("home: rest %1s").arg(rest));
}

void CharacterWidget::leaveHome()
{
    m_homeEntering = false;
    if (!m_atHome)
        return;
    m_atHome = false;
    m_motion->restAtHomeUntil(0);
    if (m_homeEntryTimer)
        m_homeEntryTimer->stop();
    logInfo(Widget, QStringLiteral("home: out"));
    if (m_hotkeyHidden || m_fullscreenHidden)
        syncNest();
    else
        show();
    CompanionHub::instance()->updateHomeOccupancy();
}

void CharacterWidget::settleHomeHere()
{
    if (!m_nest)
        return;
    const QPoint anchor = defaultAnchor();
    CompanionHub::setHomeAnchor(anchor);
    CompanionHub::instance()->syncAllNests();
    showCardBubble(QString::fromUtf8(Texts::HomeSettledHere), true, 0);
    QTimer::singleShot(SettledCardMs, this, &CharacterWidget::hideBubbles);
    logInfo(Widget, QStringLiteral("home: set at (%1,%2)").arg(anchor.x()).arg(anchor.y()));
}

void CharacterWidget::movePlantInside()
{
    if (m_atHome || !m_nest || m_slotId < 0 || !isPlant() || !roomHasYard())
        return;
    m_atHome = true;
    CompanionHub* hub = CompanionHub::instance();
    hub->setSlotInHome(m_slotId, true);
    m_nest->flash();
    logInfo(Widget, QStringLiteral("plant: moved inside"));
    hide();
    hub->updateHomeOccupancy();
}

void CharacterWidget::movePlantOutside()
{
    if (!m_atHome || m_slotId < 0)
        return;
    CompanionHub::instance()->setSlotInHome(m_slotId, false);
    logInfo(Widget, QStringLiteral("plant: moved outside"));
    leaveHome();
}

// ---- The home timer

void CharacterWidget::initHomeTimer()
{
    if (!m_homeTimer) {
        m_homeTimer = new QTimer(this);
        m_homeTimer->setSingleShot(true);
        connect(m_homeTimer, &QTimer::timeout, this, &CharacterWidget::onHomeTimer);
    }
    scheduleHome();
}

void CharacterWidget::scheduleHome()
{
    if (!m_homeTimer || isPlant())
        return;
    qint64 remaining = 0;
    const bool resting = m_motion->homeRestPending(&remaining);
    qint64 ms = 0;
    if (m_atHome) {
        ms = std::max<qint64>(MinHomeTimerMs, resting ? remaining : 0);
    } else {
        const int mode = Core::ConfigManager::instance()->homeMode();
        if (mode == 0)
            ms = HomeModeOffMs;
        else
            ms = qint64(mode == 2 ? Core::Random::uniform(2400, 5399) : Core::Random::uniform(4800, 10799)) * 1000;
        if (resting)
            ms = std::max(ms, remaining);
    }
    m_homeTimer->start(int(ms));
}

void CharacterWidget::onHomeTimer()
{
    if (m_atHome) {
        leaveHome();
    } else {
        qint64 remaining = 0;
        if (Core::ConfigManager::instance()->homeMode() >= 1 && !m_motion->homeRestPending(&remaining) && m_nest
            && !busyReason(false) && !m_cornerMode && goHome(false))
            return;
    }
    scheduleHome();
}

// ---- Back onto the desktop

void CharacterWidget::recallToDesktop()
{
    if (m_explore->out()) {
        logInfo(Widget, QStringLiteral("hotkey: recall from explore"));
        m_explore->returnHome(true);
        return;
    }
    m_hotkeyHidden = false;
    m_fullscreenHidden = false;
    if (m_atHome) {
        if (isPlant()) {
            syncNest();
            return;
        }
        leaveHome();
    }
    show();
    Platform::WindowStack::raiseTopmost(this);
    CompanionHub::instance()->restackWindows();
}

bool CharacterWidget::staysHidden() const
{
    return m_hotkeyHidden || m_fullscreenHidden || m_explore->out() || (m_atHome && !isPlant() && homeHidden());
}

} // namespace Desktop
