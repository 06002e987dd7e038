#include "pets/CommandConfirmation.h"

#include <QMessageBox>

namespace Desktop {

namespace {
ConfirmQuestion& installed()
{
    static ConfirmQuestion question;
    return question;
}
} // namespace

bool askConfirmation(QWidget* parent, const QString& title, const QString& text)
{
    if (installed())
        return installed()(parent, title, text);
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
           == QMessageBox::Yes;
}

void setConfirmQuestion(ConfirmQuestion question)
{
    installed() = std::move(question);
}

} // namespace Desktop
