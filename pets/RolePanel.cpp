#include "pets/RolePanel.h"

#include <QPointer>

namespace {
QPointer<RolePanel> s_panel;
}

RolePanel::RolePanel(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

RolePanel* RolePanel::current()
{
    return s_panel;
}

void RolePanel::showPanel(QWidget* parent)
{
    if (!s_panel)
        s_panel = new RolePanel(parent);
    s_panel->show();
    s_panel->raise();
    s_panel->activateWindow();
}
