#include "pets/CharacterWidget.h"

#include "core/Logger.h"
#include "pets/CompanionHub.h"

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
} // namespace

void CharacterWidget::enableDesktopClickRun()
{
    CompanionHub::instance()->setDesktopClickTarget(this);
    logInfo(Widget, QStringLiteral("desktop click run: slot=%1").arg(m_slotId));
}

void CharacterWidget::onDesktopDoubleClicked(const QPoint& global)
{
    logInfo(Widget, QStringLiteral("desktop double-click at (%1,%2)").arg(global.x()).arg(global.y()));
}

void CharacterWidget::hideForHotkey()
{
    m_hotkeyHidden = true;
    hide();
}

void CharacterWidget::recallToDesktop()
{
    m_hotkeyHidden = false;
    m_fullscreenHidden = false;
    show();
    raise();
}

bool CharacterWidget::staysHidden() const
{
    return m_hotkeyHidden || m_fullscreenHidden || m_exploreState == ExploreState::Leaving
           || m_exploreState == ExploreState::Away;
}

bool CharacterWidget::isUnderTopmostWindow() const
{
    // The desktop layer reports no stacking of other programs' windows, so nothing covers a pet.
    return false;
}

void CharacterWidget::showCommandInput()
{
    logInfo(LogCategory::Cmd, QStringLiteral("command box requested for slot %1").arg(m_slotId));
}

void CharacterWidget::executeCommand(const QString& text)
{
    logInfo(LogCategory::Cmd, QStringLiteral("command for slot %1: %2").arg(m_slotId).arg(text));
}

void CharacterWidget::showAddAppDialog(const QString& path)
{
    logInfo(Widget, QStringLiteral("add-app dialog: ") + path);
}

} // namespace Desktop
