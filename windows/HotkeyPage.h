#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QTableWidget;

// The hot-keys page: the ten built-in bindings, re-bound by capturing a key combination, and the
// user's own command shortcuts. Every change goes through the hot-key manager, which stores it and
// registers everything again.
class HotkeyPage : public QWidget
{
    Q_OBJECT
public:
    explicit HotkeyPage(QWidget* parent = nullptr);

    // While a row captures a combination, its window hands the key presses here: true when taken.
    bool takeKeyPress(const QKeyEvent* event);

private:
    friend class SettingsPanelTest;
    friend class SettingsPagesTest;

    QHBoxLayout* buildButtons(QCheckBox* enable);
    void refreshCustomHotkeys();
    void refreshHotkeyRows();
    void startHotkeyCapture(int row, QPushButton* button);
    void stopHotkeyCapture();
    void takeCapturedKey(const QKeyEvent* event);
    void openCustomHotkeyDialog();
    void showHotkeyRowMenu(const QPoint& pos);

    bool m_capturing = false;
    int m_captureRow = -1;
    QString m_captureId;
    QPushButton* m_captureButton = nullptr;
    QTableWidget* m_table = nullptr;
    QTableWidget* m_customTable = nullptr;
    QPointer<QDialog> m_customDialog;
};
