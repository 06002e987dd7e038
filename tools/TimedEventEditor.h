#pragma once

#include "tools/TimedTask.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QSpinBox;

// The dialog that adds a timed event or edits one: description, time with its repeat, action and
// the program a "run program" event starts.
class TimedEventEditor : public QDialog
{
    Q_OBJECT
public:
    // `task` is the event being edited, or a default one when `editing` is false; a non-empty
    // `prefill` takes the description's place.
    TimedEventEditor(const TimedTask& task, bool editing, const QString& prefill, QWidget* parent);

    QString description() const;
    // Writes the editor's fields onto `result`. An edited event keeps its time, seconds and state
    // unless the user chose another minute than the one it opened with.
    void applyTo(TimedTask& result) const;

private:
    void addTimeRow(QFormLayout* form);
    void addProgramRows(QFormLayout* form);
    void addButtons(QFormLayout* form);

    const TimedTask m_task;
    const bool m_editing;
    QLineEdit* m_description = nullptr;
    QDateEdit* m_date = nullptr;
    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
    QCheckBox* m_repeat = nullptr;
    QSpinBox* m_count = nullptr;
    QComboBox* m_unit = nullptr;
    QComboBox* m_action = nullptr;
    QComboBox* m_program = nullptr;
    QLineEdit* m_path = nullptr;
};
