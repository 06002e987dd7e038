#pragma once

#include "tools/TaskStore.h"

#include <QWidget>

class QLabel;
class QScrollArea;

// The tools window's timed events: the list of the window's task store with a state badge per
// event, and the editor that adds or changes one.
class TimedEventsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TimedEventsPage(TaskStore& store, QWidget* parent = nullptr);

    void refreshTaskList();
    // Opens the editor on the event `editId`, or on a new one prefilled with `prefill`.
    void editTimedEvent(const QString& editId, const QString& prefill);

private:
    QWidget* makeTaskRow(const TimedTask& task, QWidget* list);
    void onAddTimedEvent();
    void setTaskEnabled(const QString& id, bool enabled);
    void deleteTask(const QString& id);

    TaskStore& m_store;
    QScrollArea* m_taskScroll = nullptr;
    QWidget* m_taskList = nullptr;
    QLabel* m_taskSummary = nullptr;

    friend class FuncWindowTest;
};
