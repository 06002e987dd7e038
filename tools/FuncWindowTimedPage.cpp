#include "tools/FuncWindow.h"

#include "core/Clock.h"
#include "tools/ToolsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QUuid>
#include <QVBoxLayout>

namespace {
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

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

QWidget* FuncWindow::buildTimedPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(text(Texts::ToolsNavTimed), page);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #333;"));
    header->addWidget(title);
    header->addStretch();
    auto* add = new QPushButton(QStringLiteral("+ ") + text(Texts::TimedAddEvent), page);
    add->setObjectName(QStringLiteral("timedAdd"));
    add->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-weight: bold; background: #ff8c42; border: none; border-radius: 10px;"
        " padding: 5px 14px; }"
        "QPushButton:hover { background: #e07830; }"));
    connect(add, &QPushButton::clicked, this, &FuncWindow::onAddTimedEvent);
    header->addWidget(add);

    m_taskScroll = new QScrollArea(page);
    m_taskScroll->setWidgetResizable(true);
    m_taskScroll->setFrameShape(QFrame::NoFrame);
    m_taskScroll->setStyleSheet(QStringLiteral("QScrollArea { border: none; background: transparent; }"));
    m_taskScroll->viewport()->setAutoFillBackground(false);

    m_taskSummary = new QLabel(page);
    m_taskSummary->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));

    layout->addLayout(header);
    layout->addWidget(m_taskScroll, 1);
    layout->addWidget(m_taskSummary);
    return page;
}

void FuncWindow::refreshTaskList()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("timedList"));
    list->setAttribute(Qt::WA_TranslucentBackground);
    list->setStyleSheet(QStringLiteral("#timedList { background: transparent; }"));
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    rows->setContentsMargins(0, 0, 0, 0);

    if (m_tasks.isEmpty()) {
        auto* empty = styledLabel(text(Texts::TimedEmptyList),
                                  QStringLiteral("color: #bbb; font-size: 13px; padding: 40px 0px;"), list);
        empty->setAlignment(Qt::AlignCenter);
        rows->addWidget(empty);
    }
    int pending = 0;
    for (const TimedTask& task : qAsConst(m_tasks)) {
        if (task.pending())
            ++pending;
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

        rows->addWidget(row);
    }
    rows->addStretch();

    QWidget* old = m_taskScroll->takeWidget();
    m_taskScroll->setWidget(list);
    m_taskList = list;
    if (old)
        old->deleteLater();
    m_taskSummary->setText(text(Texts::TimedSummary).arg(m_tasks.size()).arg(pending));
}

int FuncWindow::taskIndex(const QString& id) const
{
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].id == id)
            return i;
    }
    return -1;
}

void FuncWindow::onAddTimedEvent()
{
    editTimedEvent(QString(), QString());
}

// Each change of the page lands on the file as it is now, by id: the background tick may have run a
// task since the list was read, and writing the older list back would make it due again.
void FuncWindow::setTaskEnabled(const QString& id, bool enabled)
{
    reloadTasksIfChanged();
    const int index = taskIndex(id);
    if (index >= 0)
        m_tasks[index].enabled = enabled;
    saveTasks();
    refreshTaskList();
}

void FuncWindow::deleteTask(const QString& id)
{
    if (QMessageBox::question(this, text(Texts::TimedDelete), text(Texts::TimedDeleteQuestion),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    reloadTasksIfChanged();
    const int index = taskIndex(id);
    if (index >= 0)
        m_tasks.removeAt(index);
    saveTasks();
    refreshTaskList();
}

void FuncWindow::editTimedEvent(const QString& editId, const QString& prefill)
{
    const bool editing = !editId.isEmpty();
    reloadTasksIfChanged();
    TimedTask task;
    if (editing) {
        const int index = taskIndex(editId);
        if (index < 0)
            return;
        task = m_tasks[index];
    }

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("timedEditor"));
    dialog.setWindowTitle(text(editing ? Texts::TimedEdit : Texts::TimedAddEvent));
    dialog.setFixedSize(440, 320);
    auto* form = new QFormLayout(&dialog);
    form->setSpacing(12);
    form->setContentsMargins(20, 20, 20, 20);
    const auto rowLabel = [](const char* label) -> QString { return text(label) + QLatin1Char(':'); };

    auto* description = new QLineEdit(prefill.isEmpty() ? task.description : prefill, &dialog);
    description->setObjectName(QStringLiteral("timedDescription"));
    description->setPlaceholderText(text(Texts::TimedDescriptionHint));
    description->setStyleSheet(QStringLiteral("QLineEdit { font-size: 13px; border: 1px solid #ddd; border-radius: 8px; padding: 4px; }"
                                              "QLineEdit:focus { border-color: #C05060; }"));
    form->addRow(rowLabel(Texts::TimedFieldDescription), description);

    const QDateTime now = Core::Clock::now();
    const QDateTime start = editing && task.triggerTime.isValid() ? task.triggerTime : now;
    auto* when = new QHBoxLayout;
    auto* date = new QDateEdit(start.date(), &dialog);
    date->setObjectName(QStringLiteral("timedDate"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* hour = new QSpinBox(&dialog);
    hour->setObjectName(QStringLiteral("timedHour"));
    hour->setRange(0, 23);
    hour->setSuffix(QStringLiteral("h"));
    auto* minute = new QSpinBox(&dialog);
    minute->setObjectName(QStringLiteral("timedMinute"));
    minute->setRange(0, 59);
    minute->setSuffix(QStringLiteral("m"));
    for (QSpinBox* spin : {hour, minute}) {
        spin->setWrapping(true);
        spin->setFixedWidth(50);
    }
    hour->setValue(start.time().hour());
    minute->setValue(start.time().minute());
    auto* repeat = new QCheckBox(text(Texts::TimedRepeat), &dialog);
    repeat->setObjectName(QStringLiteral("timedRepeat"));
    repeat->setChecked(editing && task.repeatCount > 0);
    auto* every = new QLabel(text(Texts::TimedEvery), &dialog);
    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("timedRepeatCount"));
    count->setRange(1, 999);
    count->setFixedWidth(44);
    count->setValue(editing && task.repeatCount > 0 ? task.repeatCount : 1);
    auto* unit = new QComboBox(&dialog);
    unit->setObjectName(QStringLiteral("timedRepeatUnit"));
    unit->addItems({text(Texts::TimedUnitDay), text(Texts::TimedUnitWeek), text(Texts::TimedUnitMonth)});
    unit->setFixedWidth(70);
    unit->setCurrentIndex(editing && task.repeatUnit >= 0 && task.repeatUnit <= 2 ? task.repeatUnit : 0);
    for (QWidget* widget : {static_cast<QWidget*>(date), static_cast<QWidget*>(hour), static_cast<QWidget*>(minute),
                            static_cast<QWidget*>(repeat), static_cast<QWidget*>(every), static_cast<QWidget*>(count),
                            static_cast<QWidget*>(unit)})
        when->addWidget(widget);
    const auto showRepeat = [every, count, unit](bool on) {
        every->setVisible(on);
        count->setVisible(on);
        unit->setVisible(on);
    };
    showRepeat(repeat->isChecked());
    connect(repeat, &QCheckBox::toggled, &dialog, showRepeat);
    form->addRow(rowLabel(Texts::TimedFieldTime), when);

    auto* action = new QComboBox(&dialog);
    action->setObjectName(QStringLiteral("timedAction"));
    action->addItems({text(Texts::TimedActionReminder), text(Texts::TimedActionShutdown),
                      text(Texts::TimedActionRestart), text(Texts::TimedActionRun)});
    action->setCurrentIndex(editing && task.action >= 0 && task.action <= 3 ? task.action : 0);
    form->addRow(rowLabel(Texts::TimedFieldAction), action);

    auto* program = new QComboBox(&dialog);
    program->setObjectName(QStringLiteral("timedProgram"));
    program->addItem(text(Texts::TimedCustomProgram));
    program->setItemData(0, QColor(0xe6, 0x7e, 0x22), Qt::ForegroundRole);
    const QStringList programs = text(Texts::TimedPrograms).split(QLatin1Char('|'));
    program->addItems(programs);
    auto* path = new QLineEdit(&dialog);
    path->setObjectName(QStringLiteral("timedPath"));
    path->setPlaceholderText(text(Texts::TimedPathHint));
    auto* browse = new QPushButton(text(Texts::TimedBrowse), &dialog);
    auto* pathRow = new QWidget(&dialog);
    pathRow->setObjectName(QStringLiteral("timedPathRow"));
    auto* pathLine = new QHBoxLayout(pathRow);
    pathLine->setContentsMargins(0, 0, 0, 0);
    pathLine->addWidget(path, 1);
    pathLine->addWidget(browse);
    if (editing) {
        const int known = programs.indexOf(task.programPath);
        if (known >= 0)
            program->setCurrentIndex(known + 1);
        else
            path->setText(task.programPath);
    }
    connect(browse, &QPushButton::clicked, &dialog, [&dialog, path] {
        const QString chosen = QFileDialog::getOpenFileName(&dialog, text(Texts::TimedBrowse));
        if (!chosen.isEmpty())
            path->setText(chosen);
    });
    auto* programLabel = new QLabel(rowLabel(Texts::TimedFieldProgram), &dialog);
    form->addRow(programLabel, program);
    form->addRow(pathRow);
    const auto showProgram = [action, program, programLabel, pathRow] {
        const bool run = action->currentIndex() == TimedTasks::RunProgram;
        program->setVisible(run);
        programLabel->setVisible(run);
        pathRow->setVisible(run && program->currentIndex() == 0);
    };
    showProgram();
    connect(action, QOverload<int>::of(&QComboBox::currentIndexChanged), &dialog, showProgram);
    connect(program, QOverload<int>::of(&QComboBox::currentIndexChanged), &dialog, showProgram);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* save = buttons->addButton(text(Texts::TimedSave), QDialogButtonBox::AcceptRole);
    save->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: #ff8c42;"
                                       " border: none; border-radius: 6px; padding: 4px 14px; }"));
    QPushButton* cancel = buttons->addButton(text(Texts::TimedCancel), QDialogButtonBox::RejectRole);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #666; background: #fafafa; border: 1px solid #ddd;"
                                         " border-radius: 6px; padding: 4px 14px; }"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString described = description->text().trimmed();
    if (described.isEmpty())
        return;

    reloadTasksIfChanged();
    // An edited task takes the editor's fields onto what the file holds now; its state and time stay
    // as the file has them unless the user chose another time.
    const int index = editing ? taskIndex(editId) : -1;
    if (editing && index < 0) {
        refreshTaskList();
        return;
    }
    TimedTask result = editing ? m_tasks[index] : TimedTask();
    result.id = editing ? editId : QUuid::createUuid().toString(QUuid::WithoutBraces);
    result.description = described;
    // The editor shows the minute only: a time left as shown is the task's own, seconds and all.
    const QDateTime chosen(date->date(), QTime(hour->value(), minute->value()), Qt::LocalTime);
    const QTime opened = task.triggerTime.time();
    if (!editing || chosen != QDateTime(task.triggerTime.date(), QTime(opened.hour(), opened.minute()), Qt::LocalTime)) {
        result.triggerTime = chosen;
        result.completed = false;
        result.missed = false;
    }
    result.action = action->currentIndex();
    if (result.action == TimedTasks::RunProgram)
        result.programPath = program->currentIndex() == 0 ? path->text().trimmed() : program->currentText();
    else
        result.programPath.clear();
    result.repeatCount = repeat->isChecked() ? count->value() : 0;
    result.repeatUnit = unit->currentIndex();
    if (editing)
        m_tasks[index] = result;
    else
        m_tasks.append(result);
    saveTasks();
    refreshTaskList();
}
