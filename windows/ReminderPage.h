#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The reminders page: the switches, the user's sound, the scenario and the folding sections of the
// reminders, each row writing its setting the moment it changes.
class ReminderPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderPage(QWidget* parent = nullptr);

private:
    enum TimedRowMode { Daily = 0, WithDate = 1, Festivals = 2 };

    void buildSoundRow();
    void refreshSoundRow();
    void connectSoundRow();
    // Stores a chosen sound file in place of the one before; false (with a box) when it cannot.
    bool takeSound(const QString& file);
    // Nothing sounds without a sound server: one box says so, after `before`.
    void tellNoSoundServer(const QString& before);
    void buildScenarioRow();
    QCheckBox* enableBox(const QString& id);
    void addIntervalRow(QGridLayout* grid, int row, const QString& id, const char* label);
    void addTimedRow(QGridLayout* grid, int row, const QString& id, const char* label, TimedRowMode mode);
    void addSection(const char* title, QWidget* content);
    QWidget* buildTreatment();

    QVBoxLayout* m_layout = nullptr;
    // The reminders' own switches, which a scenario sets together.
    QMap<QString, QPointer<QCheckBox>> m_enableBoxes;
    QCheckBox* m_soundOn = nullptr;
    QLabel* m_soundName = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_listen = nullptr;
};
