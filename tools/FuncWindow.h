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

signals:
    void pomodoroComplete(QString text);
    void favoriteReplay(QString text);
    void reminderTrigger(QString text);
};
