#include "tools/TimedEventsPage.h"

#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/TimedEventEditor.h"
#include "tools/ToolsTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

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

QLabel* styledLabel(const QString& content, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

const QString& smallButtonStyle(bool danger)
{
    static const QString edit = QStringLiteral(
        "QPushButton { font-size: 11px; color: #666; background: #fafafa; border: 1px solid #ddd; border-radius: 6px; }"
        "QPushButton:hover { border-color: #ff8c42; color: #ff8c42; }");
    static const QString remove = QStringLiteral(
        "QPushButton { font-size: 11px; color: #e74c3c; background: #fafafa; border: 1px solid #ddd; border-radius: 6px; }"
        "QPushButton:hover { border-color: #e74c3c; background: #fde8e8; }");
    return danger ? remove : edit;
}
} // namespace

TimedEventsPage::TimedEventsPage(TaskStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(text(Texts::ToolsNavTimed), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #333;"));
    header->addWidget(title);
    header->addStretch();
    auto* add = new QPushButton(QStringLiteral("+ ") + text(Texts::TimedAddEvent), this);
    add->setObjectName(QStringLiteral("timedAdd"));
    add->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-weight: bold; background: #ff8c42; border: none; border-radius: 10px;"
        " padding: 5px 14px; }"
        "QPushButton:hover { background: #e07830; }"));
    connect(add, &QPushButton::clicked, this, &TimedEventsPage::onAddTimedEvent);
    header->addWidget(add);

    m_taskScroll = new QScrollArea(this);
    m_taskScroll->setWidgetResizable(true);
    m_taskScroll->setFrameShape(QFrame::NoFrame);
    m_taskScroll->setStyleSheet(QStringLiteral("QScrollArea { border: none; background: transparent; }"));
    m_taskScroll->viewport()->setAutoFillBackground(false);

    m_taskSummary = new QLabel(this);
    m_taskSummary->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));

    layout->addLayout(header);
    layout->addWidget(m_taskScroll, 1);
    layout->addWidget(m_taskSummary);
}

void TimedEventsPage::refreshTaskList()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("timedList"));
    list->setAttribute(Qt::WA_TranslucentBackground);
    list->setStyleSheet(QStringLiteral("#timedList { background: transparent; }"));
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    rows->setContentsMargins(0, 0, 0, 0);

    const QList<TimedTask>& tasks = m_store.tasks();
    if (tasks.isEmpty()) {
        auto* empty = styledLabel(text(Texts::TimedEmptyList),
                                  QStringLiteral("color: #bbb; font-size: 13px; padding: 40px 0px;"), list);
        empty->setAlignment(Qt::AlignCenter);
        rows->addWidget(empty);
    }
    int pending = 0;
    for (const TimedTask& task : tasks) {
        if (task.pending())
            ++pending;
        rows->addWidget(makeTaskRow(task, list));
    }
    rows->addStretch();

    QWidget* old = m_taskScroll->takeWidget();
    m_taskScroll->setWidget(list);
    m_taskList = list;
    if (old)
        old->deleteLater();
    m_taskSummary->setText(text(Texts::TimedSummary).arg(tasks.size()).arg(pending));
}

QWidget* TimedEventsPage::makeTaskRow(const TimedTask& task, QWidget* list)
{
    const bool dim = !task.enabled || task.completed || task.missed;
    const QString id = task.id;
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("timedRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#timedRow { background: white; border: 1px solid #eee; border-radius: 8px; }"));
    row->setFixedHeight(48);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(8);

    auto* enabled = new QCheckBox(row);
    enabled->setChecked(task.enabled);
    enabled->setToolTip(text(Texts::TimedEnableTip));
    connect(enabled, &QCheckBox::toggled, this, [this, id](bool on) { setTaskEnabled(id, on); });
    line->addWidget(enabled);

    line->addWidget(styledLabel(task.triggerTime.isValid() ? task.triggerTime.toString(QStringLiteral("MM-dd HH:mm"))
                                                           : QString(),
                                QStringLiteral("font-weight: bold; font-size: 12px; color: %1;")
                                    .arg(dim ? QStringLiteral("#bbb") : QStringLiteral("#C05060")),
                                row));
    if (task.repeatCount > 0)
        line->addWidget(styledLabel(text(Texts::TimedEvery) + QString::number(task.repeatCount) + unitName(task.repeatUnit),
                                    QStringLiteral("font-size: 11px; color: #7aa8e8;"), row));
    line->addWidget(styledLabel(QLatin1Char('[') + actionName(task.action) + QLatin1Char(']'),
                                QStringLiteral("font-size: 11px; color: %1;")
                                    .arg(dim ? QStringLiteral("#ccc") : QStringLiteral("#888")),
                                row));
    line->addWidget(styledLabel(task.description,
                                QStringLiteral("font-size: 12px; color: %1;")
                                    .arg(dim ? QStringLiteral("#bbb") : QStringLiteral("#333")),
                                row),
                    1);
    const Badge badge = badgeFor(task);
    auto* state = styledLabel(text(badge.label),
                              QStringLiteral("font-size: 11px; padding: 2px 6px; border-radius: 4px; color: %1; background: %2;")
                                  .arg(QLatin1String(badge.color), QLatin1String(badge.background)),
                              row);
    state->setObjectName(QStringLiteral("timedBadge"));
    line->addWidget(state);

    auto* edit = new QPushButton(text(Texts::TimedEdit), row);
    edit->setObjectName(QStringLiteral("timedEdit"));
    edit->setFixedWidth(36);
    edit->setStyleSheet(smallButtonStyle(false));
    connect(edit, &QPushButton::clicked, this, [this, id] { editTimedEvent(id, QString()); });
    line->addWidget(edit);
    auto* remove = new QPushButton(text(Texts::TimedDelete), row);
    remove->setObjectName(QStringLiteral("timedDelete"));
    remove->setFixedWidth(36);
    remove->setStyleSheet(smallButtonStyle(true));
    connect(remove, &QPushButton::clicked, this, [this, id] { deleteTask(id); });
    line->addWidget(remove);

    return row;
}

void TimedEventsPage::onAddTimedEvent()
{
    editTimedEvent(QString(), QString());
}

// Each change of the page lands on the file as it is now, by id: the background tick may have run a
// task since the list was read, and writing the older list back would make it due again.
void TimedEventsPage::setTaskEnabled(const QString& id, bool enabled)
{
    m_store.reloadIfChanged();
    const int index = m_store.indexOf(id);
    if (index >= 0)
        m_store.tasks()[index].enabled = enabled;
    m_store.save();
    refreshTaskList();
}

void TimedEventsPage::deleteTask(const QString& id)
{
    if (QMessageBox::question(this, text(Texts::TimedDelete), text(Texts::TimedDeleteQuestion),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_store.reloadIfChanged();
    const int index = m_store.indexOf(id);
    if (index >= 0)
        m_store.tasks().removeAt(index);
    m_store.save();
    refreshTaskList();
}

void TimedEventsPage::editTimedEvent(const QString& editId, const QString& prefill)
{
    const bool editing = !editId.isEmpty();
    m_store.reloadIfChanged();
    TimedTask task;
    if (editing) {
        const int index = m_store.indexOf(editId);
        if (index < 0)
            return;
        task = m_store.tasks()[index];
    }

    TimedEventEditor dialog(task, editing, prefill, this);
    if (dialog.exec() != QDialog::Accepted || dialog.description().isEmpty())
        return;

    m_store.reloadIfChanged();
    // An edited task takes the editor's fields onto what the file holds now; its state and time stay
    // as the file has them unless the user chose another time.
    const int index = editing ? m_store.indexOf(editId) : -1;
    if (editing && index < 0) {
        refreshTaskList();
        return;
    }
    TimedTask result = editing ? m_store.tasks()[index] : TimedTask();
    result.id = editing ? editId : QUuid::createUuid().toString(QUuid::WithoutBraces);
    dialog.applyTo(result);
    if (editing)
        m_store.tasks()[index] = result;
    else
        m_store.tasks().append(result);
    m_store.save();
    refreshTaskList();
}
