#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;

// "角色管理": which character each companion on the screen shows, its name and size, taking one off
// the screen and putting another on, and one size for all. It keeps nothing of its own: every change
// goes through the hub's slot operations, and the rows are redrawn from the hub. One at a time.
class RolePanel : public QDialog
{
    Q_OBJECT
public:
    // Raises the open panel, or opens one (deleted when closed).
    static void showPanel(QWidget* parent = nullptr);

    explicit RolePanel(QWidget* parent = nullptr);
    ~RolePanel() override;

private:
    struct RoleRow
    {
        int slotId = -1;
        QFrame* frame = nullptr;
        QComboBox* species = nullptr;
        QLineEdit* name = nullptr;
        QSlider* size = nullptr;
        QLabel* sizeLabel = nullptr;
        QPushButton* remove = nullptr;
        QTimer* sizeTimer = nullptr;
    };

    void buildUi();
    void rebuild();
    void clearRows();
    QString layoutSignature() const;
    void applyAllSize();
    void addRow(int slot, const QStringList& characterIds, bool removable);

    void onSpeciesChosen(int slot, QComboBox* species, int index);
    void onNameEdited(int slot, QLineEdit* name);
    void onSizeSettled(int slot, QSlider* size);
    void onRemove(int slot);
    void onAddChosen(int index);

    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_header = nullptr;
    QSlider* m_allSize = nullptr;
    QLabel* m_allSizeLabel = nullptr;
    QTimer* m_allSizeTimer = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QComboBox* m_addCombo = nullptr;
    QTimer* m_refreshTimer = nullptr;
    QList<RoleRow> m_rows;
    QString m_signature;
    bool m_rebuilding = false;
};
