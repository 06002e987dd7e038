#include "tools/TaskPowerConfirm.h"

#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool confirmTaskPower(QWidget* parent, bool shutdown, const QString& description)
{
    logInfo(LogCategory::TaskPower,
            (shutdown ? QStringLiteral("confirm shutdown: ") : QStringLiteral("confirm restart: ")) + description);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(Texts::ReminderEventTitle),
                    QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownText : Texts::TaskPowerRestartText)
                        .arg(description),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QPushButton* confirm = box.addButton(
        QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownNow : Texts::TaskPowerRestartNow), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(Texts::TimedCancel), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.show();
    box.raise();
    box.activateWindow();
    QApplication::alert(&box);
    box.exec();
    return box.clickedButton() == confirm;
}
