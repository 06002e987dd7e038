#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Desktop {

// The Yes/No question a pet asks before a command that must be confirmed; tests put their answer
// in place of the message box.
using ConfirmQuestion = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;

bool askConfirmation(QWidget* parent, const QString& title, const QString& text);
// An empty question restores the message box.
void setConfirmQuestion(ConfirmQuestion question);

} // namespace Desktop
