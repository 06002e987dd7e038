#pragma once

#include "tools/PomodoroPreset.h"
#include "ui/SharePoster.h"

#include <QList>
#include <QWidget>

class PomoRing;
class QDialog;
class QHBoxLayout;
class QJsonArray;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

// The tools window's pomodoro: the ring with its focus and break countdown, the task it counts for,
// the ambience that plays while focusing, and the history of finished rounds with its poster.
class PomodoroPage : public QWidget
{
    Q_OBJECT
public:
    explicit PomodoroPage(QWidget* parent = nullptr);

signals:
    // The pet's line when a focus or a break ends.
    void pomodoroComplete(QString text);

public slots:
    void onPomodoroTick();

private:
    QHBoxLayout* buildHeader();
    QWidget* buildTimerView();
    QHBoxLayout* buildTimerButtons();
    QWidget* buildPomodoroHistoryView();
    void onPomodoroButton();
    void startPomodoro();
    void stopPomodoro();
    void resetPomodoro();
    void finishPomodoroPhase();
    void updatePomodoroDisplay();
    void setPomodoroStatus(const QString& text, const QString& colour);
    void selectPreset(const QString& id);
    void refreshTaskButton();
    void rebuildTaskMenu();
    void setUpAmbienceButton();
    void setAmbience(const QString& id);
    void buildAmbienceMenu();
    void importAmbienceAudio();
    void removeCustomSoundscape(const QString& id, const QString& name);
    static QString ambienceLabel(const QWidget* button, const QString& id);
    static QString ambienceName(const QString& id);
    // What the import warning says for an error of the ambience player.
    static QString ambienceImportReason(const QString& error);
    void toggleHistoryView();

    // Tasks and history (pomodoro_presets.json, pomodoro_history.json)
    static QString pomodoroPresetsPath();
    static QString pomodoroHistoryPath();
    void loadPomodoroPresets();
    void savePomodoroPresets();
    void openNewTaskDialog();
    void openPresetManager();
    void fillPresetManagerList(QListWidget* list, QPushButton* deleteButton);
    void deleteSelectedPresets(QDialog* manager, QListWidget* list);
    void recordPomodoroHistory(int minutes, const QString& name);
    void refreshPomodoroHistory();
    void updateHistoryToggleText();
    void sharePomodoroPoster();
    static PosterSpec pomodoroPosterSpec(const QJsonArray& history, const QDate& today);
    static QString formatFocusDuration(int minutes);

    int m_pomoState = 0;
    int m_focusSeconds = 1500;
    int m_breakSeconds = 300;
    int m_remainingSeconds = 1500;
    int m_pomoLineCounter = 0;
    // The current phase's countdown has run (so "开始" resumes it rather than starting it afresh).
    bool m_pomoPhaseStarted = false;
    QTimer* m_pomoTimer = nullptr;
    QList<PomodoroPreset> m_presets;
    QString m_currentPresetId;
    QString m_ambienceId;
    bool m_historyShown = false;
    PomoRing* m_pomoRing = nullptr;
    QLabel* m_pomoTime = nullptr;
    QLabel* m_pomoStatus = nullptr;
    QPushButton* m_pomoStart = nullptr;
    QPushButton* m_historyToggle = nullptr;
    QPushButton* m_historyShare = nullptr;
    QListWidget* m_historyList = nullptr;
    QWidget* m_timerView = nullptr;
    QWidget* m_historyView = nullptr;
    QToolButton* m_taskButton = nullptr;
    QMenu* m_taskMenu = nullptr;
    QSpinBox* m_focusSpin = nullptr;
    QSpinBox* m_breakSpin = nullptr;
    QToolButton* m_ambienceButton = nullptr;

    friend class FuncWindowPomodoroTest;
};
