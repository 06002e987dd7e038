#include "windows/SettingsPanel.h"

SettingsPanel::SettingsPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(488, 600);
}
