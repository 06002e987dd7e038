#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// The settings window and the shop live in windows/, the tools window in tools/ and the statistics
// panel in stats/: rooms above the pets or beside them that a pet only opens. app/ hands in how to
// open them, so the pet's menu and commands reach them without including those rooms. Until then
// their entries do nothing.
namespace Desktop::WindowOpeners {

// What the tools window says through the pet: a pomodoro done, a favourite replayed, a reminder due.
struct ToolsLines
{
    std::function<void(const QString&)> pomodoroDone;
    std::function<void(const QString&)> favoriteReplayed;
    std::function<void(const QString&)> reminderDue;
};

struct Openers
{
    std::function<QWidget*()> newSettingsPanel;  // a new settings window, not shown yet
    std::function<void()> showShop;
    std::function<void()> showTools;
    std::function<void(const QString& text, QWidget* parent)> openTimedEventEditor;
    std::function<void(QWidget* parent)> openFavorites;
    // Connects the open tools window's lines to `receiver`; false while none is open.
    std::function<bool(QObject* receiver, const ToolsLines& lines)> hookToolsLines;
    std::function<QWidget*()> newStatsPanel;     // a new statistics panel, not shown yet
};

void set(Openers openers);
const Openers& get();

} // namespace Desktop::WindowOpeners
