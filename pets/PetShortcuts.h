#pragma once

#include "pets/PetServices.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Desktop {

class PetView;

// The user's own shortcuts to programs, folders and files: the add and manage dialogs the pet
// opens, and opening one of them.
class PetShortcuts : public QObject, public PetShortcutsService
{
    Q_OBJECT
public:
    PetShortcuts(PetView& view, QObject* parent);
    ~PetShortcuts() override;

    // Opens the add dialog, its path filled with `presetPath`; an open one only comes forward.
    void showAddDialog(const QString& presetPath = QString()) override;
    void showManageDialog();
    // Opens the shortcut's path; a path that is gone gets a bad answer.
    void open(const QString& name, const QString& path);

    // The open dialogs; null while closed.
    QDialog* addDialog() const { return m_addDialog; }
    QDialog* manageDialog() const { return m_manageDialog; }

private:
    void save(QDialog* dialog, const QString& name, const QString& path);

    PetView& m_view;
    QPointer<QDialog> m_addDialog;
    QPointer<QDialog> m_manageDialog;
};

} // namespace Desktop
