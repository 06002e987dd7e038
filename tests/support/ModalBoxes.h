#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace Test {

// Runs `act` on the next message box that opens modally.
void onModal(std::function<void(QMessageBox*)> act);

// The text of the box that the action opens, closed with `answer`.
QString boxTextOf(const std::function<void()>& action, QMessageBox::StandardButton answer = QMessageBox::Ok);

} // namespace Test
