#include "app/ProgramOpeners.h"

#include "games/CatchGameWidget.h"
#include "pets/RolePanel.h"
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
    openers.showRoles = [] { RolePanel::showPanel(); };
    openers.openTimedEventEditor = [](const QString& text) { FuncWindow::openTimedEventEditor(text, nullptr); };
    openers.openFavorites = [] { FuncWindow::openFavorites(nullptr); };
    openers.hookToolsLines = [](QObject* receiver, const Desktop::WindowOpeners::ToolsLines& lines) {
        FuncWindow* tools = FuncWindow::current();
        if (!tools)
            return false;
        QObject::connect(tools, &FuncWindow::pomodoroComplete, receiver, lines.pomodoroDone);
        QObject::connect(tools, &FuncWindow::favoriteReplay, receiver, lines.favoriteReplayed);
        return true;
    };
    openers.newStatsPanel = [] { return new StatsPanel(nullptr); };
    openers.newCatchGame = [](QWidget* pet, QObject* receiver, const Desktop::WindowOpeners::CatchGameCalls& calls) {
        auto* game = new Ui::CatchGameWidget(pet);
        QObject::connect(game, &Ui::CatchGameWidget::foodCaught, receiver, calls.foodCaught);
        QObject::connect(game, &Ui::CatchGameWidget::gameFinished, receiver, calls.finished);
        return game;
    };
    openers.startCatchRound = [](QWidget* game, const QList<FoodItem>& foods, int seconds) {
        auto* catchGame = static_cast<Ui::CatchGameWidget*>(game);
        catchGame->setFoodIds(foods);
        catchGame->startRound(seconds);
    };
    openers.catchRoundRunning = [](const QWidget* game) {
        return static_cast<const Ui::CatchGameWidget*>(game)->isRunning();
    };
    Desktop::WindowOpeners::set(std::move(openers));
}
