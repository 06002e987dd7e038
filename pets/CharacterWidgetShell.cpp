#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "announce/AnnounceCard.h"
#include "command/CommandInput.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/PetWindowHousehold.h"
#include "pets/MicUsageProbe.h"
#include "pets/PetCare.h"
#include "pets/PetCommands.h"
#include "pets/PetExplore.h"
#include "pets/PetGroundFood.h"
#include "pets/PetHome.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetPlacement.h"
#include "pets/PetSpeech.h"
#include "pets/PetToys.h"
#include "platform/DesktopPresence.h"
#include "platform/WindowFocus.h"
#include "platform/WindowStack.h"
#include "ui/BubbleLook.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QToolButton>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int DragThresholdPx = 5;
constexpr int HoverRefreshMs = 300;
constexpr qint64 CornerHoldMs = 180000;
constexpr qint64 PresentInputMs = 60000;

PetAction actionForKey(int key)
{
    static const QHash<int, PetAction> table{
        {Qt::Key_1, PetAction::SceneStartup}, {Qt::Key_2, PetAction::IdleBreath},  {Qt::Key_3, PetAction::IdleBlink},
        {Qt::Key_4, PetAction::IdleSleep},    {Qt::Key_5, PetAction::SceneWakeup}, {Qt::Key_6, PetAction::InteractClick},
        {Qt::Key_S, PetAction::IdleSleep},
    };
    return table.value(key, PetAction::None);
}
} // namespace

void CharacterWidget::hideForHotkey()
{
    m_hotkeyHidden = true;
    hide();
}

bool CharacterWidget::isUnderTopmostWindow() const
{
    return Platform::Presence::isUnderTopmostWindow(frameGeometry().center(), [](quint64 id) {
        return household().isOwnWindow(WId(id));
    });
}

bool CharacterWidget::canShowPremiumStars() const
{
    if (!isVisible() || PetPlacement::isForegroundFullscreen())
        return false;
    const qint64 idle = Platform::Presence::msSinceLastInput();
    return idle < 0 || idle < PresentInputMs;
}

// ---- Busy, hover and corner mode

const char* CharacterWidget::busyReason(bool ignoreAction) const
{
    if (m_toys->catWandActive())
        return "catwand";
    if (m_groundFood->hasFood())
        return "groundfood";
    if (m_motion->canRun(ignoreAction)) {
        if (const char* speaking = m_speech->busyReason())
            return speaking;
        if (m_commands->inputShown())
            return "command";
        if (m_toys->catchGameRunning())
            return "game";
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return "modal";
        if (Platform::Presence::leftButtonHeld())
            return "button-held";
        return nullptr;
    }
    if (m_config && !m_config->canMove())
        return "no-move";
    if (m_motion->isRunning())
        return "running";
    if (m_explore->exploring())
        return "exploring";
    if (!isVisible() || m_fullscreenHidden || m_hotkeyHidden)
        return "hidden";
    if (!hasActionArt(PetAction::MoveRunLoop))
        return "no-run-art";
    const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
    return current == PetAction::IdleSleep ? "sleeping" : "busy";
}

void CharacterWidget::setHovered(bool on)
{
    m_hovered = on;
    if (on) {
        if (!m_hoverTimer) {
            m_hoverTimer = new QTimer(this);
            m_hoverTimer->setInterval(HoverRefreshMs);
            connect(m_hoverTimer, &QTimer::timeout, this, &CharacterWidget::updateNameLabel);
        }
        m_hoverTimer->start();
    } else if (m_hoverTimer) {
        m_hoverTimer->stop();
    }
}

void CharacterWidget::refreshHover()
{
    if (!m_hovered)
        return;
    const QPoint cursor = QCursor::pos();
    const bool onLabel = m_nameLabel && m_nameLabel->isVisible() && m_nameLabel->geometry().contains(cursor);
    if (!frameGeometry().contains(cursor) && !onLabel)
        setHovered(false);
}

void CharacterWidget::updateCornerMode()
{
    const qint64 now = Core::Clock::elapsedMs();
    const QString user = MicUsageProbe::otherMicUser();
    if (!user.isEmpty()) {
        m_lastMicMs = now;
        m_lastMicUser = user;
    }
    const bool corner = !user.isEmpty() || (m_lastMicMs > 0 && now - m_lastMicMs < CornerHoldMs);
    if (corner == m_cornerMode)
        return;
    m_cornerMode = corner;
    if (!corner) {
        logInfo(Widget, QStringLiteral("corner: exit (last mic=%1, held %2s)").arg(m_lastMicUser).arg((now - m_lastMicMs) / 1000));
        return;
    }
    logInfo(Widget, QStringLiteral("corner: enter (mic=%1)").arg(m_lastMicUser));
    if (!m_motion->isWandering() && !busyReason(false))
        m_motion->startWanderTrip(false);
}

// ---- Keyboard and mouse

void CharacterWidget::keyPressEvent(QKeyEvent* event)
{
    const PetAction action = actionForKey(event->key());
    if (action != PetAction::None)
        playAction(action, 0);
    QWidget::keyPressEvent(event);
}

void CharacterWidget::mousePressEvent(QMouseEvent* event)
{
    logInfo(Widget, QStringLiteral("mousePressEvent btn=%1").arg(int(event->button())));
    if (event->button() == Qt::RightButton) {
        // The menu opens where the pet is and stays with it: what moves it stops here, and no new
        // outing starts while the menu is up.
        m_motion->endWanderTrip();
        m_motion->endRun(false);
        showContextMenu(event->globalPos());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A click opens the command box, which gives the keyboard back to where it was before.
    Platform::Focus::noteKeyboardOwner();
    m_motion->endWanderTrip();
    m_toys->stopCatWand("clicked");
    m_motion->endRun(false);
    const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
    if (m_anim && (current == PetAction::SleepStart || current == PetAction::IdleSleep
                   || (m_naps->peeking() && current == PetAction::SnoozePeek)))
        m_naps->wakeFromSnooze(true);
    else
        m_naps->endTiredNap();
    m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    m_dragging = false;
    event->accept();
}

void CharacterWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint grab = frameGeometry().topLeft() + m_dragOffset;
        if ((event->globalPos() - grab).manhattanLength() > DragThresholdPx) {
            m_dragging = true;
            m_commands->hideInput();
            moveByUser(event->globalPos() - m_dragOffset);
        }
    }
    event->accept();
}

void CharacterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        m_dragging = false;
        return;
    }
    const bool dragged = m_dragging;
    if (!dragged) {
        if (m_explore->boxWaiting()) {
            m_dragging = false;
            m_explore->openBox();
            return;
        }
        m_commands->showCommandInput(quint32(event->timestamp()));
        playAction(PetAction::InteractClick, 0);
    }
    m_care->checkReunion();
    savePendingPosition();
    if (dragged)
        m_home->dropped();
    m_dragging = false;
}

void CharacterWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_explore->boxWaiting())
        playAction(PetAction::InteractClick, 0);
}

void CharacterWidget::enterEvent(QEvent* event)
{
    if (!m_naps->beginPeekIfSnoozing()) {
        const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
        if (current != PetAction::SceneWakeup && !m_explore->openingBox())
            playAction(PetAction::InteractHello, 0);
    }
    if (!m_hovered) {
        setHovered(true);
        updateNameLabel();
    }
    if (CommandInput* box = m_commands->commandInput())
        box->pauseAutoHide();
    QWidget::enterEvent(event);
}

void CharacterWidget::leaveEvent(QEvent* event)
{
    if (m_naps->peeking()) {
        m_naps->endPeek();
    } else {
        const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
        if (current != PetAction::SceneWakeup && !m_explore->openingBox())
            playAction(PetAction::IdleBreath, 0);
    }
    if (m_hovered) {
        QTimer::singleShot(0, this, [this] {
            refreshHover();
            if (!m_hovered)
                updateNameLabel();
        });
    }
    if (CommandInput* box = m_commands->commandInput())
        box->resumeAutoHide();
    QWidget::leaveEvent(event);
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
    if (m_home->atHome()) {
        if (isPlant()) {
            m_home->syncNest();
            return;
        }
        m_home->leaveHome();
    }
    show();
    Platform::WindowStack::raiseTopmost(this);
    household().restackWindows();
}

bool CharacterWidget::staysHidden() const
{
    return m_hotkeyHidden || m_fullscreenHidden || m_explore->out()
           || (m_home->atHome() && !isPlant() && Core::ConfigManager::instance()->read(Core::Keys::homeSkinHidden));
}

} // namespace Desktop
