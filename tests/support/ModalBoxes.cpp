#include "tests/support/ModalBoxes.h"

#include <QApplication>
#include <QAbstractButton>
#include <QTimer>

namespace Test {

void onModal(std::function<void(QMessageBox*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(box);
        }
    });
    poll->start();
}

BoxWatch::BoxWatch()
{
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_texts.append(box->text());
            box->done(QMessageBox::Ok);
        }
    });
    m_poll.start();
}

QString boxTextOf(const std::function<void()>& action, QMessageBox::StandardButton answer)
{
    QString shown;
    onModal([&shown, answer](QMessageBox* box) {
        shown = box->text();
        box->button(answer)->click();
    });
    action();
    return shown;
}

} // namespace Test
