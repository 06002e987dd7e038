#include "ui/LoneDialog.h"

#include <QDialog>

QDialog* openLoneDialog(QObject* owner, QPointer<QDialog>& open, QWidget* parent, const QString& objectName,
                        const QString& title)
{
    if (open) {
        open->raise();
        open->activateWindow();
        return nullptr;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(title);
    open = dialog;
    QObject::connect(dialog, &QDialog::finished, owner, [&open, dialog] {
        if (open == dialog)
            open.clear();
    });
    return dialog;
}
