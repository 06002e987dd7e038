#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;
struct FoodItem;

// The settings window and the shop live in windows/, the tools window in tools/, the statistics
// panel in stats/ and the catch game in games/: rooms above the pets or beside them that a pet only opens. app/ hands in how to
// open them, so the pet's menu and commands reach them without including those rooms. The role
// panel, which rearranges the hub's slots, is opened the same way, so that a pet window does not
// include what includes the hub. Until then their entries do nothing.
namespace Desktop::WindowOpeners {

// What the tools window says through the pet: a pomodoro done, a favourite replayed.
struct ToolsLines
{
    std::function<void(const QString&)> pomodoroDone;
    std::function<void(const QString&)> favoriteReplayed;
};

// What a round of the catch game tells the pet: each food caught, and the count when it ends.
struct CatchGameCalls
{
    std::function<void()> foodCaught;
    std::function<void(int caught)> finished;
};

struct Openers
{
    std::function<QWidget*()> newSettingsPanel;  // a new settings window, not shown yet
    std::function<void()> showShop;
    std::function<void()> showTools;
    std::function<void()> showRoles;
    // The tools window stands on its own: a window a pet parented would be its transient, which the
    // window managers keep above it, and it would close with that pet.
    std::function<void(const QString& text)> openTimedEventEditor;
    std::function<void()> openFavorites;
    // Connects the open tools window's lines to `receiver`; false while none is open.
    std::function<bool(QObject* receiver, const ToolsLines& lines)> hookToolsLines;
    std::function<QWidget*()> newStatsPanel;     // a new statistics panel, not shown yet
    // The catch game standing on `pet`, a child window of it kept for every round; what it tells
    // reaches `receiver` through `calls`.
    std::function<QWidget*(QWidget* pet, QObject* receiver, const CatchGameCalls& calls)> newCatchGame;
    // Plays a round of `seconds` in `game` with `foods` falling.
    std::function<void(QWidget* game, const QList<FoodItem>& foods, int seconds)> startCatchRound;
    std::function<bool(const QWidget* game)> catchRoundRunning;
};

void set(Openers openers);
const Openers& get();

} // namespace Desktop::WindowOpeners
