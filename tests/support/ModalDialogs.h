#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Test {

// Runs `act` on the next modal window that opens (a dialog's or a message box's own event loop);
// with `after`, on the first one that is not that window (one still closing).
void onModal(std::function<void(QWidget*)> act, QWidget* after = nullptr);

// Clicks the button of the window whose text, without mnemonics, is `label`; fails the test when
// there is none.
void clickButton(QWidget* window, const QString& label);

} // namespace Test
