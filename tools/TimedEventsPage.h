#pragma once

#include "tools/TimedTask.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

// The tools window's timed events: the list of tasks.json with a state badge per event, and the
// editor that adds or changes one. The window's tick runs the due events on this page's list.
class TimedEventsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TimedEventsPage(QWidget* parent = nullptr);

    void loadTasks();
    QList<TimedTask>& tasks() { return m_tasks; }
    // Reads tasks.json again when its modification time is not the one last read or written here:
    // the background tick or the user may have changed it meanwhile. True when it was read.
    bool reloadTasksIfChanged();
    void saveTasks();
    void refreshTaskList();
    // Opens the editor on the event `editId`, or on a new one prefilled with `prefill`.
    void editTimedEvent(const QString& editId, const QString& prefill);

private:
    QWidget* makeTaskRow(const TimedTask& task, QWidget* list);
    void onAddTimedEvent();
    void setTaskEnabled(const QString& id, bool enabled);
    void deleteTask(const QString& id);
    int taskIndex(const QString& id) const;

    QList<TimedTask> m_tasks;
    QDateTime m_tasksFileTime;
    QScrollArea* m_taskScroll = nullptr;
    QWidget* m_taskList = nullptr;
    QLabel* m_taskSummary = nullptr;

    friend class FuncWindowTest;
};
