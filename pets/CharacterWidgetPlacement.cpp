#include "pets/CharacterWidget.h"

#include "core/Logger.h"
#include "announce/AnnounceBoard.h"
#include "announce/LanFeedPanel.h"
#include "pets/PetCommands.h"
#include "core/ConfigManager.h"
#include "pets/CompanionHub.h"
#include "pets/PetHome.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetSpeech.h"
#include "pets/PetToys.h"
#include "platform/DesktopPresence.h"
#include "ui/BubbleLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
// The work area of the screen under the window's centre, else of the primary screen.
QRect workAreaFor(const QRect& frame)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptInside(const QPoint& topLeft, const QSize& size, const QRect& area)
{
    if (area.isEmpty())
        return topLeft;
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}
} // namespace

void CharacterWidget::setPlacementHint(const QPoint& hint)
{
    m_hint = hint;
    m_hintSet = true;
}

void CharacterWidget::showEvent(QShowEvent* event)
{
    logInfo(LogCategory::Widget, QStringLiteral("showEvent firstShow=%1").arg(m_firstShow ? 1 : 0));
    QWidget::showEvent(event);
    if (m_home->atHome()) {
        QTimer::singleShot(0, this, &QWidget::hide);
        m_home->syncNest();
        return;
    }
    if (m_firstShow) {
        m_firstShow = false;
        placeOnFirstShow();
    }
    if (!m_frameTimer->isActive() && renderer())
        m_frameTimer->start(FrameTickMs);
    updateNameLabel();
    m_speech->updateLetterButton();
    CompanionHub::instance()->runDailyChecks(this);
    if (QWidget* glyphs = m_naps->glyphs()) {
        glyphs->show();
        glyphs->raise();
    }
    m_home->syncNest();
}

void CharacterWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A pet out of sight has nothing to animate; the next show restarts the tick.
    m_frameTimer->stop();
    Ui::AnnounceBoard::closeBoard();
    m_motion->endWanderTrip();
    m_motion->endRun(false);
    for (QWidget* window : std::initializer_list<QWidget*>{m_nameLabel, m_naps->glyphs()}) {
        if (window)
            window->hide();
    }
    m_speech->hideWithPet();
    m_commands->hideInput();
    setHovered(false);
    m_naps->endPeek();
    m_home->syncNest();
    savePendingPosition();
}

void CharacterWidget::placeOnFirstShow()
{
    bool saved = false;
    QPoint target;
    if (hasSlot()) {
        target = CompanionHub::instance()->slotPos(m_slotId, &saved);
        saved = saved && QGuiApplication::screenAt(target);
    }
    if (!saved && m_hintSet) {
        target = m_hint;
    } else if (!saved) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (!primary)
            return;
        const QRect area = primary->availableGeometry();
        target = QPoint(area.right() - width(), area.bottom() - height());
    }
    // A pet lives inside the work area: a saved spot from a larger screen or an older size is
    // pulled back in rather than left hanging over the edge.
    move(keptInside(target, size(), workAreaFor(QRect(target, size()))));
}

void CharacterWidget::moveByUser(const QPoint& topLeft)
{
    move(topLeft);
    if (m_posSaveTimer)
        m_posSaveTimer->start();
}

// Every move, the program's as well as the user's: what floats beside the pet follows it, and the
// pet stays on its screen. Only moveByUser starts the delayed position save; trips save at their end.
void CharacterWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_speech->followPet();
    if (m_clampingMove)
        return;
    m_clampingMove = true;
    QScreen* screen = QGuiApplication::screenAt(pos() + QPoint(width() / 2, height() / 2));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QPoint kept = BubbleLook::keptOnScreen(pos(), size(), screen->availableGeometry());
        if (kept != pos())
            move(kept);
    }
    m_clampingMove = false;
    updateNameLabel();
}

void CharacterWidget::savePosSoon()
{
    if (!hasSlot() || !m_posSaveTimer)
        return;
    m_posSaveTimer->stop();
    m_tripMoved = false;
    if (ownsSlotPosition())
        CompanionHub::instance()->saveSlotPos(m_slotId, pos());
}

void CharacterWidget::savePendingPosition()
{
    if ((m_posSaveTimer && m_posSaveTimer->isActive()) || m_tripMoved || m_motion->isRunning())
        savePosSoon();
}

// The first placement stays unsaved, and a wander's legs or a cat-wand chase are one outing: the
// disk hears of the place the pet settles at, not of every stop on the way.
void CharacterWidget::saveTripEnd()
{
    if (m_tripMoved && !m_motion->isRunning() && !m_motion->isWandering() && !m_toys->catWandActive())
        savePosSoon();
}

// A window the hub has let go of (a removed slot, destroyed later) may meanwhile share its slot id
// with the companion now in that slot; its late save would move that one's spot.
bool CharacterWidget::ownsSlotPosition() const
{
    return CompanionHub::instance()->widgetForSlot(m_slotId) == this;
}

bool CharacterWidget::isForegroundFullscreen()
{
    return Platform::isFullscreenForeground();
}

void CharacterWidget::fullscreenCheck()
{
    updateCornerMode();
    if (m_exploreState == ExploreState::Leaving || m_exploreState == ExploreState::Away)
        return;
    // With the setting off nothing may stay hidden for it: a pet hidden before the switch comes back.
    const bool fullscreen =
        Core::ConfigManager::instance()->read(Core::Keys::autoHideOnFullscreen) && isForegroundFullscreen();
    if (fullscreen) {
        if (isVisible() && !m_fullscreenHidden) {
            logInfo(LogCategory::Widget, QStringLiteral("fullscreen: auto-hide"));
            m_fullscreenHidden = true;
            hide();
        }
    } else if (m_fullscreenHidden) {
        logInfo(LogCategory::Widget, QStringLiteral("fullscreen: restore"));
        m_fullscreenHidden = false;
        show();
    }
}

} // namespace Desktop
