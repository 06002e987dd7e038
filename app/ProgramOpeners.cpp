#include "app/ProgramOpeners.h"

#include "pets/WindowOpeners.h"
#include "stats/StatsPanel.h"
#include "tools/FuncWindow.h"
#include "windows/SettingsPanel.h"
#include "windows/ShopWindow.h"

void installWindowOpeners()
{
    Desktop::WindowOpeners::Openers openers;
    openers.newSettingsPanel = [] { return new SettingsPanel(nullptr); };
    openers.showShop = [] { ShopWindow::showShop(); };
    openers.showTools = [] { FuncWindow::showWindow(nullptr); };
    openers.openTimedEventEditor = [](const QString& text, QWidget* parent) {
        FuncWindow::openTimedEventEditor(text, parent);
    };
    openers.openFavorites = [](QWidget* parent) { FuncWindow::openFavorites(parent); };
    openers.hookToolsLines = [](QObject* receiver, const Desktop::WindowOpeners::ToolsLines& lines) {
        FuncWindow* tools = FuncWindow::current();
        if (!tools)
            return false;
        QObject::connect(tools, &FuncWindow::pomodoroComplete, receiver, lines.pomodoroDone);
        QObject::connect(tools, &FuncWindow::favoriteReplay, receiver, lines.favoriteReplayed);
        QObject::connect(tools, &FuncWindow::reminderTrigger, receiver, lines.reminderDue);
        return true;
    };
    openers.newStatsPanel = [] { return new StatsPanel(nullptr); };
    Desktop::WindowOpeners::set(std::move(openers));
}
