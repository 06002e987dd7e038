#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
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

    // One built-in legal text in a modal dialog; a text that cannot be read shows its path.
    static void showLegalText(QWidget* parent, const QString& resource, const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SettingsPanelTest;
    friend class SettingsPagesTest;

    void buildCharacterPage(QWidget* page);
    void buildRoomGroup(QVBoxLayout* pageLayout);
    void buildWallpaperGroup(QVBoxLayout* pageLayout);
    void buildReminderPage(QWidget* page);
    static void buildSystemPage(QWidget* page);
    void buildWeatherPage(QWidget* page);
    static void buildAiPage(QWidget* page);
    void buildHotkeyPage(QWidget* page);
    void buildAboutPage(QWidget* page);

    // Hot-keys page (SettingsPanelHotkeyPage.cpp).
    void refreshCustomHotkeys();
    void refreshHotkeyRows();
    void startHotkeyCapture(int row, QPushButton* button);
    void stopHotkeyCapture();
    void takeCapturedKey(const QKeyEvent* event);
    void openCustomHotkeyDialog();
    void showHotkeyRowMenu(const QPoint& pos);

    // About page (SettingsPanelAboutPage.cpp, SettingsPanelInviteBox.cpp).
    QWidget* buildInviteBox(QWidget* page);
    static QHBoxLayout* legalLinks(QWidget* page);
    void showShareDialog();

    QListWidget* m_nav = nullptr;
    bool m_hotkeyCapturing = false;
    int m_captureRow = -1;
    QString m_captureId;
    QPushButton* m_captureButton = nullptr;
    QTableWidget* m_hotkeyTable = nullptr;
    QTableWidget* m_customHotkeyTable = nullptr;
    QDialog* m_customHotkeyDialog = nullptr;
};
