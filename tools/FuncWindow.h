#pragma once

#include "tools/PomodoroPreset.h"
#include "tools/TimedTask.h"
#include "ui/SharePoster.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

struct DiaryBackground;
class BubbleView;
class ColorBlockView;
class EyeCareView;
class FlashDigitView;
class Game2048View;
class LinePaperEdit;
class MentalMathView;
class PlayGameView;
class RhythmView;
class SchulteView;
class SnakeChainView;
class StickCatchView;
class QFrame;
class QHBoxLayout;
class QButtonGroup;
class QJsonArray;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;
class PomoRing;
struct DailyContentItem;

// One lap of the tools page's stopwatch, in whole seconds.
struct StopwatchLap
{
    int at = 0;      // elapsed when taken
    int split = 0;   // since the previous lap, or since the start
    QString label;   // "#1", "#2", ...
};

// The tools window: timed events, pomodoro, small tools, daily reading, favourites, diary and the
// games showcase behind a side bar of seven entries. One window at a time, kept by the class itself;
// closing only hides it, so its task tick goes on while it is hidden.
class FuncWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FuncWindow(QWidget* parent = nullptr);
    ~FuncWindow() override;

    // The open tools window, or null.
    static FuncWindow* current();
    // Shows, raises and activates the tools window, making it first when there is none.
    static void showWindow(QWidget* parent);
    // Shows the window on its timed-event page with a new event prefilled with the text.
    static void openTimedEventEditor(const QString& text, QWidget* parent);
    static void openFavorites(QWidget* parent);

    // The timed events' file; MB_TASK_SPIKE names another one for the window and both ticks.
    static QString tasksFilePath();
    // Held by whichever task tick runs, the window's or the background one: a tick that finds it set
    // returns at once, so the confirmation box's event loop cannot start a second run.
    static bool taskTickBusy;
    // Asks before a timed shutdown (flag set) or restart; true only when the user confirmed.
    static bool confirmTaskPower(QWidget* parent, bool shutdown, const QString& description);
    // One repeat step of the task's trigger time, logged.
    static void rescheduleTask(TimedTask& task);

    // The stored form of a diary password: an Argon2id string with its own random salt.
    static QByteArray diaryPasswordHash(const QString& password);
    // Whether the password opens a diary stored with `hash`; also reads the older salted digest.
    static bool diaryPasswordMatches(const QString& password, const QByteArray& hash);
    // The enlarged picture of the diary's picture folder, on the screen under the mouse.
    static void showDiaryImage(const QString& name);
    // The diary's "add picture" dialog: returns the chosen files. Tests put their own in place;
    // an empty function restores the file dialog.
    using DiaryImageChooser = std::function<QStringList(QWidget* parent)>;
    static void setDiaryImageChooser(DiaryImageChooser chooser);
    // The tools bar's "add a tool" dialog, opened in `startDir`: the chosen file, or empty. Tests put
    // their own in place; an empty function restores the file dialog.
    using ToolFileChooser = std::function<QString(QWidget* parent, const QString& startDir)>;
    static void setToolFileChooser(ToolFileChooser chooser);

    // Seconds as "hh:mm:ss", the hours as wide as they need to be.
    static QString formatHms(int seconds);

signals:
    void pomodoroComplete(QString text);
    void favoriteReplay(QString text);
    void reminderTrigger(QString text);

public slots:
    void switchFeature(int index);
    void onTaskTimerTick();
    void onPomodoroTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void buildPages();
    QPushButton* makeNavButton(const QString& text, int id);
    void restyleSideBar();
    void onNavPageShown(int id);
    void resetGamesHub();
    void refreshFavorites();
    void startSoundPriming();
    void primeSoundBanks();
    void showDiaryComment(const QString& emotion, const QString& comment);
    void showWeeklyReview(const QString& review);

    // Diary page
    QWidget* buildDiaryPage();
    QToolButton* makeDiaryToolButton(const QString& icon, const QString& tip);
    void enterDiaryPage();
    // `keepDraft` keeps an unsaved new entry and its edit mode.
    void refreshDiary(bool keepDraft = false);
    void refreshDiaryHistory();
    void resetDiaryEditor();
    void updateDiaryEditMode();
    void updateDiaryPrivateButton();
    bool confirmDeleteDiaryEntry(const QString& question);
    void reloadDiaryEntry();
    void saveDiaryEntry();
    void openDiaryEntry(QListWidgetItem* item);
    void requestDiaryComment(const QDate& date, const QString& time, int position);
    void addDiaryImages();
    void requestWeeklyReview();
    // Whether the entry's words stay out of sight: private, a password set and not given here.
    // Hiding the window locks the diary; what was being written waits in memory behind the locked
    // page and comes back once the password is given.
    void keepDiaryDraft();
    void restoreDiaryDraft();
    bool diaryEntryHidden(bool isPrivate) const;
    bool diaryShowsLocked() const;
    QString diaryCommentLine(const QString& emotion, const QString& comment) const;
    // Diary lock
    bool verifyDiaryPassword(const QString& title, bool askFirst);
    bool setupDiaryPassword();
    void onDiaryLockClicked();
    void updateDiaryLockButton();
    // Diary papers
    void applyDiarySkin(const QString& id);
    void rebuildDiarySkinPicker();
    void onDiarySkinClicked();
    // Makes the paper current, buying it first when it is priced and not owned yet.
    void chooseDiaryBackground(const DiaryBackground& paper);

    // Timed events
    void loadTasks();
    // Reads tasks.json again when its modification time is not the one last read or written here:
    // the background tick or the user may have changed it meanwhile. True when it was read.
    bool reloadTasksIfChanged();
    void saveTasks();
    bool executeTask(const TimedTask& task);
    QWidget* buildTimedPage();
    void refreshTaskList();
    void editTimedEvent(const QString& editId, const QString& prefill);
    void onAddTimedEvent();
    void setTaskEnabled(const QString& id, bool enabled);
    void deleteTask(const QString& id);
    int taskIndex(const QString& id) const;

    // Pomodoro
    QWidget* buildPomodoroPage();
    QWidget* buildPomodoroHistoryView(QWidget* page);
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

    // Pomodoro tasks and history (pomodoro_presets.json, pomodoro_history.json)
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

    // Daily reading
    QWidget* buildDailyReadPage();
    void showDailyRead();
    void nextDailyItem();
    void nextDailyCategory();
    void renderDailyItem(const DailyContentItem& item);
    void showDailyChoice(const DailyContentItem& item);
    static QString dailyBodyText(const DailyContentItem& item);
    static QString dailyHeaderText(const QString& categoryName);
    static QString formatPoemLines(const QString& text);
    void updateDailyFavButton();
    void toggleDailyFavorite();
    void applyDailyBodyStyle();

    // Small tools: the tools bar with the user's programs, stopwatch, counter and ruler launcher
    QWidget* buildToolsPage();
    void refreshToolsBar();
    QToolButton* makeCustomToolButton(const QString& name, const QString& path);
    void launchCustomTool(const QString& name, const QString& path);
    void addCustomTool();
    void showCustomToolMenu(const QString& name, const QPoint& pos);
    QWidget* buildStopwatchPage();
    QWidget* buildCounterPage();
    static QWidget* buildRulerLauncherPage();
    void toggleStopwatch();
    void onStopwatchTick();
    void resetStopwatch();
    void addLap();
    void updateLapInfo();
    void counterPlus();
    void counterMinus();
    void stepCounter(int step);
    void resetCounter();

    // Games showcase
    QWidget* buildGamesPage();
    void openGame(int index);
    void updateGamesHeader();
    void shareGamesShowcase();
    static PosterSpec gamesPosterSpec();

    // Favourites
    QWidget* buildFavoritesPage();
    void appendFavoriteCards();
    QWidget* makeFavoriteCard(const QString& text, const QString& category);
    void removeFavoriteAndRefresh(const QString& text);
    void shareQuote(const QString& text, const QString& category);
    void shareFavoritesPoster();
    static PosterSpec favoritesPosterSpec(const QJsonArray& favorites);

    QWidget* m_sideBar = nullptr;
    QButtonGroup* m_nav = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTimer* m_taskTimer = nullptr;
    QTimer* m_primingTimer = nullptr;

    LinePaperEdit* m_diaryEditor = nullptr;
    QLineEdit* m_diaryTitle = nullptr;
    QLabel* m_diaryCommentLabel = nullptr;
    QListWidget* m_diaryHistory = nullptr;
    QLabel* m_diaryHistoryHeader = nullptr;
    QLabel* m_diaryDateLabel = nullptr;
    QPushButton* m_diarySaveButton = nullptr;
    QPushButton* m_diaryReviewButton = nullptr;
    QPushButton* m_diaryEditButton = nullptr;
    QLabel* m_diaryEditLabel = nullptr;
    QPushButton* m_diaryNewButton = nullptr;
    QPushButton* m_diaryDeleteButton = nullptr;
    QString m_diaryEditKey;
    // The open entry's place in the store's list, so two entries of one minute stay apart.
    int m_diaryEditPosition = -1;
    QToolButton* m_diaryImageButton = nullptr;
    QToolButton* m_diaryLockButton = nullptr;
    QToolButton* m_diaryPrivateButton = nullptr;
    bool m_diaryPrivate = false;
    bool m_diaryUnlocked = false;
    bool m_diaryLocked = false;
    bool m_diaryEditMode = false;
    struct DiaryDraft
    {
        QString title;
        QString rich;
        QString plain;
        QStringList images;
        QString editKey;
        int editPosition = -1;
        bool isPrivate = false;
        bool editMode = false;
    };
    std::optional<DiaryDraft> m_diaryDraft;
    QToolButton* m_diarySkinButton = nullptr;
    QWidget* m_diarySkinPicker = nullptr;
    QString m_diarySkinId;

    QList<TimedTask> m_tasks;
    QDateTime m_tasksFileTime;
    QScrollArea* m_taskScroll = nullptr;
    QWidget* m_taskList = nullptr;
    QLabel* m_taskSummary = nullptr;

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

    QLabel* m_dailyHeader = nullptr;
    QLabel* m_dailyTitle = nullptr;
    QLabel* m_dailySubtitle = nullptr;
    QLabel* m_dailyBody = nullptr;
    QButtonGroup* m_dailyPrefs = nullptr;
    QPushButton* m_dailyFav = nullptr;
    QString m_dailyText;
    QString m_dailyCategoryName;

    QFrame* m_toolsBar = nullptr;
    QHBoxLayout* m_toolsBarLayout = nullptr;
    QButtonGroup* m_builtinTools = nullptr;
    QToolButton* m_addToolButton = nullptr;
    QStackedWidget* m_toolPanels = nullptr;
    QList<QToolButton*> m_customToolButtons;
    QTimer* m_stopwatchTimer = nullptr;
    int m_stopwatchSeconds = 0;
    QList<StopwatchLap> m_laps;
    QLabel* m_stopwatchTime = nullptr;
    QLabel* m_lapInfo = nullptr;
    QPushButton* m_lapButton = nullptr;
    QPushButton* m_stopwatchStart = nullptr;
    QWidget* m_lapRows = nullptr;
    int m_counterValue = 0;
    QLabel* m_counterLabel = nullptr;
    QWidget* m_counterRows = nullptr;

    QStackedWidget* m_gamesStack = nullptr;
    QPushButton* m_gamesBackButton = nullptr;
    QLabel* m_gamesTitle = nullptr;
    QPushButton* m_gamesShareButton = nullptr;
    EyeCareView* m_eyeCareView = nullptr;
    ColorBlockView* m_colorBlockView = nullptr;
    SchulteView* m_schulteView = nullptr;
    FlashDigitView* m_flashDigitView = nullptr;
    MentalMathView* m_mentalMathView = nullptr;
    Game2048View* m_game2048View = nullptr;
    RhythmView* m_rhythmView = nullptr;
    BubbleView* m_bubbleView = nullptr;
    SnakeChainView* m_snakeChainView = nullptr;
    StickCatchView* m_stickCatchView = nullptr;
    QList<PlayGameView*> m_playGameViews;

    QWidget* m_favoritesList = nullptr;
    int m_favoritesBuilt = 0;
    QLabel* m_favoritesEmpty = nullptr;
    QPushButton* m_favoritesShare = nullptr;

    friend class FuncWindowTest;
    friend class DiaryPageTest;
    friend class FuncWindowPomodoroTest;
    friend class FuncWindowReadingTest;
    friend class FuncWindowToolsTest;
    friend class FuncWindowGamesTest;
};
