#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace Test {

// Runs `act` on the next message box that opens modally.
void onModal(std::function<void(QMessageBox*)> act);

// While it lives, closes every message box that opens modally with Ok and keeps its text: a box
// that opens from a signal while a test waits is seen, never left holding the event loop.
class BoxWatch
{
public:
    BoxWatch();
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_poll;
    QStringList m_texts;
};

// The text of the box that the action opens, closed with `answer`.
QString boxTextOf(const std::function<void()>& action, QMessageBox::StandardButton answer = QMessageBox::Ok);

} // namespace Test
