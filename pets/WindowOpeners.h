#pragma once

#include <functional>

class QWidget;

// The settings window and the shop live in windows/, a room above the pets that shows pets itself;
// app/ hands in how to open them, so the pet's menu reaches them without including that room.
// Until then their menu entries do nothing.
namespace Desktop::WindowOpeners {

struct Openers
{
    std::function<QWidget*()> newSettingsPanel;  // a new settings window, not shown yet
    std::function<void()> showShop;
};

void set(Openers openers);
const Openers& get();

} // namespace Desktop::WindowOpeners
