#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;

// What the receiving pet does with an entered text.
enum CommandInputMode { ModeAuto = 0, ModeReminder, ModeWebSearch, ModeAiChat, ModeCommandOnly, ModeLanAnnounce };

// The small window in which the user types a command to a pet: six mode buttons over the text
// field, rotating example hints, suggestions under it, recall of earlier entries with Up and Down,
// and closing itself when left idle. Enter records the text, hides the box and hands the text on.
class CommandInput : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AutoHideMs = 10000;
    static constexpr int HintMs = 4000;

    explicit CommandInput(QWidget* parent = nullptr);
    ~CommandInput() override;

    void setSuggestionProvider(std::function<QStringList(const QString&)> provider);
    void setPlaceholderText(const QString& text);
    void focusInput();
    // Asks the desktop for the keyboard, in answer to the user's press at `userTime` (server time,
    // 0 when not known); the window that had it before the box opened gets it back when the box closes.
    void takeKeyboard(quint32 userTime);
    // The server time of the user's last key press or click in the box; 0 before any.
    quint32 lastInputTime() const { return m_lastInputTime; }
    void pauseAutoHide();
    void resumeAutoHide();
    int mode() const { return m_mode; }
    void setVisible(bool visible) override;

signals:
    void commandEntered(QString command);
    void closed();

private slots:
    void onReturnPressed();
    void onAutoHide();
    void onTextChanged(const QString& text);
    void onSuggestionSelected(QListWidgetItem* item);
    void rotateHint();
    void onModeChanged(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void hideSuggestions();
    void applyModePlaceholder();
    QString placeholderForMode(int mode) const;
    void updateSuggestions(const QString& text);
    void showModeTip(const QString& text);
    void send(const QString& text);
    void recall(const QString& text);
    bool walkKey(int key);

    QLineEdit* m_edit = nullptr;
    QTimer* m_autoHideTimer = nullptr;
    QTimer* m_hintTimer = nullptr;
    QListWidget* m_suggestions = nullptr;
    QStringList m_hints;
    int m_hintIndex = 0;
    std::function<QStringList(const QString&)> m_suggestionProvider;
    int m_historyIndex = -1;
    QString m_savedText;
    bool m_recalling = false;
    QButtonGroup* m_modeGroup = nullptr;
    int m_mode = ModeAuto;
    QLabel* m_modeTip = nullptr;
    quint64 m_giveBackTo = 0;
    quint32 m_lastInputTime = 0;
};
