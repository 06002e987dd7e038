#pragma once

#include <QWidget>

class HotkeyPage;
class QListWidget;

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
    friend class SettingsPagesTest;

    // The page of a row of the navigation, in its order.
    QWidget* buildPage(int row);

    QListWidget* m_nav = nullptr;
    HotkeyPage* m_hotkeyPage = nullptr;
};
