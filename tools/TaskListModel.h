#pragma once

#include <QAbstractListModel>

class TaskStore;

// The rows of the timed-event page, read straight from the task store: a view paints only the rows
// it shows, so a long list costs no more to open than a short one.
class TaskListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TimeRole,            // "MM-dd HH:mm", empty without a valid time
        RepeatRole,          // "每2周", empty for a one-time event
        ActionRole,          // "[提醒]"
        DimRole,             // disabled, done or missed
        BadgeRole,           // the state's label
        BadgeColorRole,
        BadgeBackgroundRole,
    };

    explicit TaskListModel(const TaskStore& store, QObject* parent = nullptr);

    // The store's list changed: the view reads every row again.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TaskStore& m_store;
};
