#pragma once

#include <QString>

class QWidget;

// What the invite service's signals show the user, over the host window.
void onInviteAskForCode(QWidget* host, bool isExistingUser);
// The reward toast; start-up calls it only while no pet is visible.
void onInviteRewardArrived(QWidget* host, int points, int total);
void onInviteCodeResult(QWidget* host, const QString& reason);

// The toast text of a code result, empty for a reason that shows nothing.
QString inviteResultText(const QString& reason, bool* success);
