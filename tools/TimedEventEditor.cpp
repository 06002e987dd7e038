#include "tools/TimedEventEditor.h"

#include "core/Clock.h"
#include "core/Texts.h"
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
#include <QPushButton>
#include <QSpinBox>

namespace {
using Texts::text;

QString rowLabel(const char* label)
{
    return text(label) + QLatin1Char(':');
}
} // namespace

TimedEventEditor::TimedEventEditor(const TimedTask& task, bool editing, const QString& prefill, QWidget* parent)
    : QDialog(parent)
    , m_task(task)
    , m_editing(editing)
{
    setObjectName(QStringLiteral("timedEditor"));
    setWindowTitle(text(editing ? Texts::TimedEdit : Texts::TimedAddEvent));
    setFixedSize(440, 320);
    auto* form = new QFormLayout(this);
    form->setSpacing(12);
    form->setContentsMargins(20, 20, 20, 20);

    m_description = new QLineEdit(prefill.isEmpty() ? task.description : prefill, this);
    m_description->setObjectName(QStringLiteral("timedDescription"));
    m_description->setPlaceholderText(text(Texts::TimedDescriptionHint));
    m_description->setStyleSheet(
        QStringLiteral("QLineEdit { font-size: 13px; border: 1px solid #ddd; border-radius: 8px; padding: 4px; }"
                       "QLineEdit:focus { border-color: #C05060; }"));
    form->addRow(rowLabel(Texts::TimedFieldDescription), m_description);

    addTimeRow(form);

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("timedAction"));
    m_action->addItems({text(Texts::TimedActionReminder), text(Texts::TimedActionShutdown),
                        text(Texts::TimedActionRestart), text(Texts::TimedActionRun)});
    m_action->setCurrentIndex(editing && task.action >= 0 && task.action <= 3 ? task.action : 0);
    form->addRow(rowLabel(Texts::TimedFieldAction), m_action);

    addProgramRows(form);
    addButtons(form);
}

void TimedEventEditor::addTimeRow(QFormLayout* form)
{
    const QDateTime start = m_editing && m_task.triggerTime.isValid() ? m_task.triggerTime : Core::Clock::now();
    auto* when = new QHBoxLayout;
    m_date = new QDateEdit(start.date(), this);
    m_date->setObjectName(QStringLiteral("timedDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_hour = new QSpinBox(this);
    m_hour->setObjectName(QStringLiteral("timedHour"));
    m_hour->setRange(0, 23);
    m_hour->setSuffix(QStringLiteral("h"));
    m_minute = new QSpinBox(this);
    m_minute->setObjectName(QStringLiteral("timedMinute"));
    m_minute->setRange(0, 59);
    m_minute->setSuffix(QStringLiteral("m"));
    for (QSpinBox* spin : {m_hour, m_minute}) {
        spin->setWrapping(true);
        spin->setFixedWidth(50);
    }
    m_hour->setValue(start.time().hour());
    m_minute->setValue(start.time().minute());
    m_repeat = new QCheckBox(text(Texts::TimedRepeat), this);
    m_repeat->setObjectName(QStringLiteral("timedRepeat"));
    m_repeat->setChecked(m_editing && m_task.repeatCount > 0);
    auto* every = new QLabel(text(Texts::TimedEvery), this);
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("timedRepeatCount"));
    m_count->setRange(1, 999);
    m_count->setFixedWidth(44);
    m_count->setValue(m_editing && m_task.repeatCount > 0 ? m_task.repeatCount : 1);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("timedRepeatUnit"));
    m_unit->addItems({text(Texts::TimedUnitDay), text(Texts::TimedUnitWeek), text(Texts::TimedUnitMonth)});
    m_unit->setFixedWidth(70);
    m_unit->setCurrentIndex(m_editing && m_task.repeatUnit >= 0 && m_task.repeatUnit <= 2 ? m_task.repeatUnit : 0);
    for (QWidget* widget : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_hour),
                            static_cast<QWidget*>(m_minute), static_cast<QWidget*>(m_repeat),
                            static_cast<QWidget*>(every), static_cast<QWidget*>(m_count),
                            static_cast<QWidget*>(m_unit)})
        when->addWidget(widget);
    const auto showRepeat = [every, count = m_count, unit = m_unit](bool on) {
        every->setVisible(on);
        count->setVisible(on);
        unit->setVisible(on);
    };
    showRepeat(m_repeat->isChecked());
    connect(m_repeat, &QCheckBox::toggled, this, showRepeat);
    form->addRow(rowLabel(Texts::TimedFieldTime), when);
}

void TimedEventEditor::addProgramRows(QFormLayout* form)
{
    m_program = new QComboBox(this);
    m_program->setObjectName(QStringLiteral("timedProgram"));
    m_program->addItem(text(Texts::TimedCustomProgram));
    m_program->setItemData(0, QColor(0xe6, 0x7e, 0x22), Qt::ForegroundRole);
    const QStringList programs = text(Texts::TimedPrograms).split(QLatin1Char('|'));
    m_program->addItems(programs);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("timedPath"));
    m_path->setPlaceholderText(text(Texts::TimedPathHint));
    auto* browse = new QPushButton(text(Texts::TimedBrowse), this);
    auto* pathRow = new QWidget(this);
    pathRow->setObjectName(QStringLiteral("timedPathRow"));
    auto* pathLine = new QHBoxLayout(pathRow);
    pathLine->setContentsMargins(0, 0, 0, 0);
    pathLine->addWidget(m_path, 1);
    pathLine->addWidget(browse);
    if (m_editing) {
        const int known = programs.indexOf(m_task.programPath);
        if (known >= 0)
            m_program->setCurrentIndex(known + 1);
        else
            m_path->setText(m_task.programPath);
    }
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(this, text(Texts::TimedBrowse));
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
    auto* programLabel = new QLabel(rowLabel(Texts::TimedFieldProgram), this);
    form->addRow(programLabel, m_program);
    form->addRow(pathRow);
    const auto showProgram = [action = m_action, program = m_program, programLabel, pathRow] {
        const bool run = action->currentIndex() == TimedTasks::RunProgram;
        program->setVisible(run);
        programLabel->setVisible(run);
        pathRow->setVisible(run && program->currentIndex() == 0);
    };
    showProgram();
    connect(m_action, QOverload<int>::of(&QComboBox::currentIndexChanged), this, showProgram);
    connect(m_program, QOverload<int>::of(&QComboBox::currentIndexChanged), this, showProgram);
}

void TimedEventEditor::addButtons(QFormLayout* form)
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(text(Texts::TimedSave), QDialogButtonBox::AcceptRole);
    save->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: #ff8c42;"
                                       " border: none; border-radius: 6px; padding: 4px 14px; }"));
    QPushButton* cancel = buttons->addButton(text(Texts::TimedCancel), QDialogButtonBox::RejectRole);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #666; background: #fafafa; border: 1px solid #ddd;"
                                         " border-radius: 6px; padding: 4px 14px; }"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QString TimedEventEditor::description() const
{
    return m_description->text().trimmed();
}

void TimedEventEditor::applyTo(TimedTask& result) const
{
    result.description = description();
    // The editor shows the minute only: a time left as shown is the task's own, seconds and all.
    const QDateTime chosen(m_date->date(), QTime(m_hour->value(), m_minute->value()), Qt::LocalTime);
    const QTime opened = m_task.triggerTime.time();
    if (!m_editing
        || chosen != QDateTime(m_task.triggerTime.date(), QTime(opened.hour(), opened.minute()), Qt::LocalTime)) {
        result.triggerTime = chosen;
        result.completed = false;
        result.missed = false;
    }
    result.action = m_action->currentIndex();
    if (result.action == TimedTasks::RunProgram)
        result.programPath = m_program->currentIndex() == 0 ? m_path->text().trimmed() : m_program->currentText();
    else
        result.programPath.clear();
    result.repeatCount = m_repeat->isChecked() ? m_count->value() : 0;
    result.repeatUnit = m_unit->currentIndex();
}
