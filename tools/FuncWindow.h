#pragma once

#include "tools/TaskStore.h"

#include <QDialog>

class DailyReadPage;
class DiaryPage;
class FavoritesPage;
class GamesPage;
class PomodoroPage;
class QButtonGroup;
class QPushButton;
class QStackedWidget;
class QTimer;
class TimedEventsPage;
class ToolsPage;

// The tools window: timed events, pomodoro, small tools, daily reading, favourites, diary and the
// games showcase behind a side bar of seven entries, each page a class of its own. One window at a
// time, kept by the class itself; closing only hides it, so its task tick goes on while it is hidden.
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

signals:
    void pomodoroComplete(QString text);
    void favoriteReplay(QString text);

public slots:
    void switchFeature(int index);
    void onTaskTimerTick();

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
    void startSoundPriming();
    void primeSoundBanks();

    QWidget* m_sideBar = nullptr;
    QButtonGroup* m_nav = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTimer* m_taskTimer = nullptr;
    QTimer* m_primingTimer = nullptr;

    TaskStore m_taskStore;

    TimedEventsPage* m_timedPage = nullptr;
    PomodoroPage* m_pomodoroPage = nullptr;
    ToolsPage* m_toolsPage = nullptr;
    DailyReadPage* m_dailyReadPage = nullptr;
    FavoritesPage* m_favoritesPage = nullptr;
    DiaryPage* m_diaryPage = nullptr;
    GamesPage* m_gamesPage = nullptr;
};
