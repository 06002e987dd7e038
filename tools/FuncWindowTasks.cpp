// The tools window's services to the timed events that run without it.
#include "tools/FuncWindow.h"

#include "core/ConfigManager.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString FuncWindow::tasksFilePath()
{
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/tasks.json");
}

bool FuncWindow::confirmTaskPower(QWidget* parent, bool shutdown, const QString& description)
{
    logInfo(LogCategory::TaskPower,
            (shutdown ? QStringLiteral("confirm shutdown: ") : QStringLiteral("confirm restart: ")) + description);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(Texts::ReminderEventTitle),
                    QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownText : Texts::TaskPowerRestartText)
                        .arg(description),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* confirm = box.addButton(
        QString::fromUtf8(shutdown ? Texts::TaskPowerShutdownButton : Texts::TaskPowerRestartButton),
        QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(Texts::TaskPowerCancel), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.show();
    box.raise();
    box.activateWindow();
    QApplication::alert(&box);
    box.exec();
    return box.clickedButton() == confirm;
}
