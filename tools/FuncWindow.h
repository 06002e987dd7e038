#pragma once

#include <QWidget>

// The tools window: diary, pomodoro, scheduled tasks, reminders and the games hub. One window at a
// time, kept by the class itself.
class FuncWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FuncWindow(QWidget* parent = nullptr);

    // The open tools window, or null.
    static FuncWindow* current();
    // Shows, raises and activates the tools window, making it first when there is none.
    static void showWindow(QWidget* parent);
    // Shows the window on its timed-event page with a new event prefilled with the text.
    static void openTimedEventEditor(const QString& text, QWidget* parent);
    static void openFavorites(QWidget* parent);

    // tasks.json in the data folder: the one file of the timed events.
    static QString tasksFilePath();
    // Asks, in a modal box kept on top, whether the task may shut down (else restart) the machine now;
    // true only when the user confirmed.
    static bool confirmTaskPower(QWidget* parent, bool shutdown, const QString& description);
    // Set while a task tick works on tasks.json, so no second tick (one started from the
    // confirmation box's event loop among them) works on it at the same time.
    inline static bool taskTickBusy = false;

signals:
    void pomodoroComplete(QString text);
    void favoriteReplay(QString text);
    void reminderTrigger(QString text);
};
