#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks the user once for a friend's invite code and hands the six-character code (without the "mb"
// prefix) to `onSubmit`. Builds and shows a non-modal dialog that deletes itself when closed.
void InvitePromptDialog(QWidget* parent, bool existingUser, const QString& myCode, const QString& hint,
                        const std::function<void(const QString& code)>& onSubmit);
