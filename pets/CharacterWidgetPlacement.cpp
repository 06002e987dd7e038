#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "animation/SpriteSheetCache.h"
#include "core/Logger.h"
#include "announce/AnnounceBoard.h"
#include "announce/LanFeedPanel.h"
#include "command/CommandInput.h"
#include "core/ConfigManager.h"
#include "pets/PetWindowHousehold.h"
#include "pets/PetCommands.h"
#include "pets/PetExplore.h"
#include "pets/PetHome.h"
#include "pets/PetPlacement.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetSpeech.h"
#include "pets/PetToys.h"
#include "ui/BubbleLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace Desktop {

void CharacterWidget::setPlacementHint(const QPoint& hint)
{
    m_placement->setHint(hint);
}

void CharacterWidget::showEvent(QShowEvent* event)
{
    logInfo(LogCategory::Widget, QStringLiteral("showEvent firstShow=%1").arg(m_placement->firstShowDue() ? 1 : 0));
    QWidget::showEvent(event);
    if (m_home->atHome()) {
        QTimer::singleShot(0, this, &QWidget::hide);
        m_home->syncNest();
        return;
    }
    m_placement->shown();
    if (m_renderer) {
        // The time out of sight does not play: a clip goes on where it was left.
        m_renderer->restartClock();
        if (!m_frameTimer->isActive())
            m_frameTimer->start(FrameTickMs);
    }
    updateNameLabel();
    m_speech->updateLetterButton();
    household().runDailyChecks(this);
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

void CharacterWidget::moveByUser(const QPoint& topLeft)
{
    m_placement->moveByUser(topLeft);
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

void CharacterWidget::savePendingPosition()
{
    m_placement->savePending();
}

void CharacterWidget::fullscreenCheck()
{
    updateCornerMode();
    m_placement->fullscreenCheck();
}

} // namespace Desktop
