#pragma once

#include "tools/TaskStore.h"

#include <QWidget>

class QLabel;
class QListView;
class TaskListModel;

// The tools window's timed events: the list of the window's task store with a state badge per
// event, and the editor that adds or changes one. The list is a view over the store, so it costs the
// rows on screen, not the rows in the file.
class TimedEventsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TimedEventsPage(TaskStore& store, QWidget* parent = nullptr);

    void refreshTaskList();
    // Opens the editor on the event `editId`, or on a new one prefilled with `prefill`.
    void editTimedEvent(const QString& editId, const QString& prefill);

private:
    void onRowPartClicked(const QString& id, int part);
    void onAddTimedEvent();
    void setTaskEnabled(const QString& id, bool enabled);
    void deleteTask(const QString& id);

    TaskStore& m_store;
    TaskListModel* m_taskModel = nullptr;
    QListView* m_taskList = nullptr;
    QLabel* m_taskEmpty = nullptr;
    QLabel* m_taskSummary = nullptr;

    friend class FuncWindowTest;
};
