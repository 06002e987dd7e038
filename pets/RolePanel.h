#pragma once

#include <QDialog>

// "角色管理": adds, renames, resizes and removes companions. One at a time, deleted when closed.
class RolePanel : public QDialog
{
    Q_OBJECT
public:
    // Raises the open panel, or opens one.
    static void showPanel(QWidget* parent = nullptr);
    static RolePanel* current();

    explicit RolePanel(QWidget* parent = nullptr);
};
