#include "tools/TaskListModel.h"

#include "core/Texts.h"
#include "tools/TaskStore.h"
#include "tools/ToolsTexts.h"

#include <QColor>

namespace {
using Texts::text;

struct Badge
{
    const char* label;
    const char* color;
    const char* background;
};

Badge badgeFor(const TimedTask& task)
{
    if (!task.enabled)
        return {Texts::TimedStateDisabled, "#999", "#f0f0f0"};
    if (task.missed)
        return {Texts::TimedStateMissed, "#b06a3b", "#fbeee6"};
    if (task.completed)
        return {Texts::TimedStateDone, "#27ae60", "#e8f8ef"};
    return {Texts::TimedStatePending, "#ff8c42", "#fff3e0"};
}

QString actionName(int action)
{
    switch (action) {
    case TimedTasks::Reminder:
        return text(Texts::TimedActionReminder);
    case TimedTasks::Shutdown:
        return text(Texts::TimedActionShutdown);
    case TimedTasks::Restart:
        return text(Texts::TimedActionRestart);
    case TimedTasks::RunProgram:
        return text(Texts::TimedActionRun);
    default:
        return QStringLiteral("?");
    }
}

QString unitName(int unit)
{
    return text(unit == 0 ? Texts::TimedUnitDay : unit == 1 ? Texts::TimedUnitWeek : Texts::TimedUnitMonth);
}
} // namespace

TaskListModel::TaskListModel(const TaskStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(store)
{
}

void TaskListModel::reload()
{
    beginResetModel();
    endResetModel();
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_store.tasks().size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_store.tasks().size())
        return {};
    const TimedTask& task = m_store.tasks().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return task.description;
    case Qt::CheckStateRole:
        return task.enabled ? Qt::Checked : Qt::Unchecked;
    case IdRole:
        return task.id;
    case TimeRole:
        return task.triggerTime.isValid() ? task.triggerTime.toString(QStringLiteral("MM-dd HH:mm")) : QString();
    case RepeatRole:
        return task.repeatCount > 0
                   ? QString(text(Texts::TimedEvery) + QString::number(task.repeatCount) + unitName(task.repeatUnit))
                   : QString();
    case ActionRole:
        return QString(QLatin1Char('[') + actionName(task.action) + QLatin1Char(']'));
    case DimRole:
        return !task.enabled || task.completed || task.missed;
    case BadgeRole:
        return text(badgeFor(task).label);
    case BadgeColorRole:
        return QColor(QLatin1String(badgeFor(task).color));
    case BadgeBackgroundRole:
        return QColor(QLatin1String(badgeFor(task).background));
    default:
        return {};
    }
}
