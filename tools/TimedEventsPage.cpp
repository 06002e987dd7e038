#include "tools/TimedEventsPage.h"

#include "core/Logger.h"
#include "core/Texts.h"
#include "tools/TaskListModel.h"
#include "tools/TaskRowDelegate.h"
#include "tools/TimedEventEditor.h"
#include "tools/ToolsTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Texts::text;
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

    m_taskModel = new TaskListModel(m_store, this);
    m_taskList = new QListView(this);
    m_taskList->setObjectName(QStringLiteral("timedList"));
    m_taskList->setModel(m_taskModel);
    m_taskList->setUniformItemSizes(true);
    m_taskList->setSelectionMode(QAbstractItemView::NoSelection);
    m_taskList->setFocusPolicy(Qt::NoFocus);
    m_taskList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_taskList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_taskList->setFrameShape(QFrame::NoFrame);
    m_taskList->setStyleSheet(QStringLiteral("QListView { border: none; background: transparent; }"));
    m_taskList->viewport()->setAutoFillBackground(false);
    auto* rows = new TaskRowDelegate(m_taskList);
    m_taskList->setItemDelegate(rows);
    // Queued: a delete asks first, and the answer rebuilds the rows under the view's own click.
    connect(rows, &RowPartsDelegate::partClicked, this, &TimedEventsPage::onRowPartClicked, Qt::QueuedConnection);

    m_taskEmpty = new QLabel(text(Texts::TimedEmptyList), this);
    m_taskEmpty->setTextFormat(Qt::PlainText);
    m_taskEmpty->setStyleSheet(QStringLiteral("color: #bbb; font-size: 13px; padding: 40px 0px;"));
    m_taskEmpty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_taskEmpty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_taskSummary = new QLabel(this);
    m_taskSummary->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));

    layout->addLayout(header);
    layout->addWidget(m_taskEmpty, 1);
    layout->addWidget(m_taskList, 1);
    layout->addWidget(m_taskSummary);
}

void TimedEventsPage::refreshTaskList()
{
    m_taskModel->reload();
    const QList<TimedTask>& tasks = m_store.tasks();
    m_taskEmpty->setVisible(tasks.isEmpty());
    m_taskList->setVisible(!tasks.isEmpty());
    const auto pending = std::count_if(tasks.cbegin(), tasks.cend(), [](const TimedTask& task) { return task.pending(); });
    m_taskSummary->setText(text(Texts::TimedSummary).arg(tasks.size()).arg(pending));
}

void TimedEventsPage::onRowPartClicked(const QString& id, int part)
{
    switch (part) {
    case TaskRowDelegate::Toggle: {
        const int index = m_store.indexOf(id);
        if (index >= 0)
            setTaskEnabled(id, !m_store.tasks().at(index).enabled);
        break;
    }
    case TaskRowDelegate::Edit:
        editTimedEvent(id, QString());
        break;
    case TaskRowDelegate::Delete:
        deleteTask(id);
        break;
    case TaskRowDelegate::NoPart:
        break;
    }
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
