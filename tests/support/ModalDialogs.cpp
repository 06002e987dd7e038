#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace Test {

void onModal(std::function<void(QWidget*)> act, QWidget* after)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act, after] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != after) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

void clickButton(QWidget* window, const QString& label)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == label) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + label));
}

} // namespace Test
