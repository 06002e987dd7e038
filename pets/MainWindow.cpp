#include "pets/MainWindow.h"

#include "app/ConfigManager.h"
#include "pets/CharacterWidget.h"

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
}

MainWindow::~MainWindow()
{
    Core::ConfigManager::instance()->save();
}

Desktop::CharacterWidget* MainWindow::characterWidget() const
{
    return m_primary;
}
