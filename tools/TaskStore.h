#pragma once

#include "tools/TimedTask.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The timed events of tasks.json as the tools window keeps them: the list in file order, and the
// file's time when it was last read or written here, so that what changed on disk meanwhile (the
// background tick, the user) is read again. The file and the busy flag are the same for both ticks.
class TaskStore
{
public:
    // The timed events' file; MB_TASK_SPIKE names another one for the window and both ticks.
    static QString filePath();
    // Held by whichever task tick runs, the window's or the background one: a tick that finds it set
    // returns at once, so the confirmation box's event loop cannot start a second run.
    static bool taskTickBusy;
    // Holds the busy flag for its life.
    struct TickHold
    {
        TickHold() { taskTickBusy = true; }
        ~TickHold() { taskTickBusy = false; }
        TickHold(const TickHold&) = delete;
        TickHold& operator=(const TickHold&) = delete;
    };

    void load();
    // Reads the file again when its modification time is not the one last read or written here.
    // True when it was read.
    bool reloadIfChanged();
    void save();
    // The last save failed: the list holds what the file does not, for the next tick to save again.
    bool unsaved() const { return m_unsaved; }

    QList<TimedTask>& tasks() { return m_tasks; }
    const QList<TimedTask>& tasks() const { return m_tasks; }
    // The position of the task with this id, or -1.
    int indexOf(const QString& id) const;

private:
    QList<TimedTask> m_tasks;
    QDateTime m_fileTime;
    bool m_unsaved = false;
};
