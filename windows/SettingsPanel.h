#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class QVBoxLayout;

// The settings window: a navigation list of seven pages over the panel skin. Every control writes
// its setting the moment it changes; nothing is written when the window closes, which deletes it.
class SettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    // The navigation list's look for the current panel skin.
    void applyNavStyle();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SettingsPanelTest;

    void buildCharacterPage(QWidget* page);
    void buildRoomGroup(QVBoxLayout* pageLayout);
    void buildWallpaperGroup(QVBoxLayout* pageLayout);
    void buildReminderPage(QWidget* page);
    // The pages that are not built yet show that they come later.
    static void buildPendingPage(QWidget* page, const QString& label);

    QListWidget* m_nav = nullptr;
    bool m_hotkeyCapturing = false;
    int m_captureRow = -1;
    QString m_captureId;
    QPushButton* m_captureButton = nullptr;
    QTableWidget* m_hotkeyTable = nullptr;
    QTableWidget* m_customHotkeyTable = nullptr;
    QDialog* m_customHotkeyDialog = nullptr;
};
