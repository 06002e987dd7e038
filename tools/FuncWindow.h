#pragma once

#include <QWidget>

// The tools window: diary, pomodoro, scheduled tasks, reminders and the games hub.
class FuncWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FuncWindow(QWidget* parent = nullptr);
};
