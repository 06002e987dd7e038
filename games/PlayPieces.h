#pragma once

#include <QString>

class QLabel;
class QPoint;
class QWidget;

// The pieces the games share: the "玩法" block under the intro, the status line over the
// board, the hint under it, and the self-tests' clicks.
// A vertical box of the heading ("玩法" when empty) and the rules; a game may add to its layout.
QWidget* makePlayRules(const QString& rules, const QString& heading = {});
QLabel* makePlayStatusLabel(const QString& objectName);
QLabel* makePlayFooter(const QString& hint);
// A centred label with its object name and style sheet.
QLabel* centredLabel(const char* objectName, const char* style);
// A left-button press and release at `at`, sent straight to `target` as a real click would come.
void sendProbeClick(QWidget* target, const QPoint& at);
