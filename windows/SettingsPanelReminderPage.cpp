#include "windows/SettingsPanel.h"

#include "windows/SettingsDialogs.h"
#include "windows/SettingsRules.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "effects/ReminderSound.h"
#include "tools/ReminderManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One box for each failed choice or play of the user's sound, titled as the file dialog.
void warnSound(QWidget* parent, const char* message, const QString& reason = QString())
{
    const QString shown = reason.isEmpty() ? text(message) : text(message).arg(reason);
    QMessageBox::warning(parent, text(Texts::SettingsSoundDialogTitle), shown, QMessageBox::Ok);
}

enum TimedRowMode { Daily = 0, WithDate = 1, Festivals = 2 };

using EnableBoxes = QMap<QString, QPointer<QCheckBox>>;

QWidget* gridHolder(QGridLayout** grid)
{
    auto* holder = new QWidget;
    *grid = new QGridLayout(holder);
    (*grid)->setContentsMargins(10, 0, 10, 4);
    (*grid)->setHorizontalSpacing(6);
    (*grid)->setVerticalSpacing(4);
    (*grid)->setColumnStretch(5, 1);
    return holder;
}

QHBoxLayout* labelledRow(const char* label, QWidget* field, bool stretchField)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text(label)));
    row->addWidget(field, stretchField ? 1 : 0);
    if (!stretchField)
        row->addStretch();
    return row;
}

} // namespace

void SettingsPanel::buildReminderPage(QWidget* page)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto enableBoxes = std::make_shared<EnableBoxes>();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* all = new QCheckBox(text(Texts::SettingsRemindAll), page);
    all->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;"));
    all->setChecked(config->reminderEnabled());
    connect(all, &QCheckBox::toggled, this, [](bool on) { Core::ConfigManager::instance()->setReminderEnabled(on); });
    layout->addWidget(all);

    auto* fullscreen = new QCheckBox(text(Texts::SettingsRemindFullscreen), page);
    fullscreen->setToolTip(text(Texts::SettingsRemindFullscreenTip));
    fullscreen->setChecked(config->reminderAllowInFullscreen());
    connect(fullscreen, &QCheckBox::toggled, this,
            [](bool on) { Core::ConfigManager::instance()->setReminderAllowInFullscreen(on); });
    layout->addWidget(fullscreen);

    // The sound row.
    auto* soundRow = new QHBoxLayout;
    soundRow->setSpacing(8);
    soundRow->addWidget(new QLabel(text(Texts::SettingsSoundLabel), page));
    auto* soundOn = new QCheckBox(text(Texts::SettingsSoundEnabled), page);
    soundOn->setObjectName(QStringLiteral("reminderSoundEnabled"));
    soundOn->setToolTip(text(Texts::SettingsSoundTip));
    soundOn->setChecked(config->reminderSoundEnabled());
    auto* soundName = new QLabel(page);
    soundName->setObjectName(QStringLiteral("reminderSoundName"));
    soundName->setTextFormat(Qt::PlainText);   // the name of a file the user picked
    soundName->setStyleSheet(QStringLiteral("color: #888888; font-size: 12px;"));
    auto* choose = new QPushButton(text(Texts::SettingsSoundChoose), page);
    choose->setObjectName(QStringLiteral("reminderSoundChoose"));
    choose->setCursor(Qt::PointingHandCursor);
    auto* listen = new QPushButton(text(Texts::SettingsSoundPreview), page);
    listen->setObjectName(QStringLiteral("reminderSoundPreview"));
    listen->setCursor(Qt::PointingHandCursor);
    soundRow->addWidget(soundOn);
    soundRow->addWidget(soundName);
    soundRow->addStretch();
    soundRow->addWidget(choose);
    soundRow->addWidget(listen);
    layout->addLayout(soundRow);
    const auto refreshSoundRow = [soundOn, soundName, choose, listen] {
        const QString name = Core::ConfigManager::instance()->reminderSoundFile();
        const QString path = Desktop::ReminderSound::storedFilePath(name);
        if (name.isEmpty())
            soundName->setText(text(Texts::SettingsSoundBuiltIn));
        else if (!path.isEmpty() && QFileInfo::exists(path))
            soundName->setText(name);
        else
            soundName->setText(text(Texts::SettingsSoundMissing).arg(name));
        choose->setEnabled(soundOn->isChecked());
        listen->setEnabled(soundOn->isChecked());
    };
    refreshSoundRow();
    connect(soundOn, &QCheckBox::toggled, this, [refreshSoundRow](bool on) {
        Core::ConfigManager::instance()->setReminderSoundEnabled(on);
        refreshSoundRow();
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString file =
            SettingsDialogs::openFile(this, text(Texts::SettingsSoundDialogTitle),
                                      QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
                                      text(Texts::SettingsSoundFilter));
        if (file.isEmpty())
            return;
        QString error;
        if (!Desktop::ReminderSound::instance()->tryCandidate(file, &error))
            warnSound(this, Texts::SettingsSoundImportFailed, error);
    });
    Desktop::ReminderSound* sound = Desktop::ReminderSound::instance();
    connect(sound, &Desktop::ReminderSound::candidateLoaded, this, [this, soundOn, refreshSoundRow](const QString& file) {
        QString error;
        const QString name = Desktop::ReminderSound::importFile(file, &error);
        if (name.isEmpty()) {
            warnSound(this, Texts::SettingsSoundImportFailed, error);
            return;
        }
        Core::ConfigManager::instance()->setReminderSoundFile(name);
        soundOn->setChecked(true);
        refreshSoundRow();
    });
    connect(listen, &QPushButton::clicked, this, [] { Desktop::ReminderSound::instance()->preview(QString()); });
    connect(sound, &Desktop::ReminderSound::candidateFailed, this,
            [this] { warnSound(this, Texts::SettingsSoundCandidateFailed); });
    connect(sound, &Desktop::ReminderSound::playbackError, this,
            [this] { warnSound(this, Texts::SettingsSoundPlaybackFailed); });

    // The scenario row.
    auto* scenario = new QComboBox(page);
    scenario->setObjectName(QStringLiteral("reminderScenario"));
    scenario->setCursor(Qt::PointingHandCursor);
    for (const char* name : Texts::SettingsScenarioNames)
        scenario->addItem(text(name));
    scenario->setCurrentIndex(config->reminderScenario());
    layout->addLayout(labelledRow(Texts::SettingsScenarioLabel, scenario, false));
    connect(scenario, qOverload<int>(&QComboBox::currentIndexChanged), this, [enableBoxes](int chosen) {
        if (chosen == SettingsRules::kCustomScenario)
            return;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const QStringList& kinds = SettingsRules::scenarioKinds();
        for (int kind = 0; kind < kinds.size(); ++kind) {
            const bool on = SettingsRules::scenarioSwitchesOn(chosen, kind);
            config->setReminderItemEnabled(kinds.at(kind), on);
            if (QCheckBox* box = enableBoxes->value(kinds.at(kind))) {
                const QSignalBlocker blocker(box);
                box->setChecked(on);
            }
        }
        config->setReminderScenario(chosen);
    });

    const auto enableBox = [this, enableBoxes](const QString& id) {
        auto* box = new QCheckBox;
        box->setObjectName(QStringLiteral("reminderEnabled_") + id);
        box->setChecked(
            Core::ConfigManager::instance()->reminderItemEnabled(id, Core::ReminderManager::defaultEnabled(id)));
        enableBoxes->insert(id, box);
        connect(box, &QCheckBox::toggled, this, [id](bool on) {
            Core::ConfigManager* config = Core::ConfigManager::instance();
            config->setReminderItemEnabled(id, on);
            config->setReminderScenario(SettingsRules::kCustomScenario);
        });
        return box;
    };
    const auto hourBox = [](int value) {
        auto* box = new QSpinBox;
        box->setRange(0, 23);
        box->setValue(value);
        box->setFixedWidth(52);
        return box;
    };
    const auto addIntervalReminderRow = [&](QGridLayout* grid, int row, const QString& id, const char* label) {
        grid->addWidget(new QLabel(text(label)), row, 0);
        grid->addWidget(enableBox(id), row, 1);
        auto* preset = new QComboBox;
        preset->setCursor(Qt::PointingHandCursor);
        for (const char* name : Texts::SettingsPresetNames)
            preset->addItem(text(name));
        preset->setCurrentIndex(config->reminderPreset(id, 2));
        preset->setFixedWidth(106);
        grid->addWidget(preset, row, 2);
        auto* start = hourBox(config->reminderStartHour(id, Core::ReminderManager::defaultStartHour(id)));
        auto* end = hourBox(config->reminderEndHour(id, Core::ReminderManager::defaultEndHour(id)));
        grid->addWidget(start, row, 3);
        grid->addWidget(end, row, 4);
        connect(preset, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [id](int index) { Core::ConfigManager::instance()->setReminderPreset(id, index); });
        connect(start, qOverload<int>(&QSpinBox::valueChanged), this,
                [id](int hour) { Core::ConfigManager::instance()->setReminderStartHour(id, hour); });
        connect(end, qOverload<int>(&QSpinBox::valueChanged), this,
                [id](int hour) { Core::ConfigManager::instance()->setReminderEndHour(id, hour); });
    };
    const auto addTimedReminderRow = [&](QGridLayout* grid, int row, const QString& id, const char* label,
                                         TimedRowMode mode) {
        grid->addWidget(new QLabel(text(label)), row, 0);
        grid->addWidget(enableBox(id), row, 1);
        auto* time = new QTimeEdit;
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        time->setTime(Core::ReminderManager::defaultFireTime(id));
        const QTime stored = config->reminderFireTime(id, QTime());
        if (stored.isValid())
            time->setTime(stored);
        time->setFixedWidth(76);
        grid->addWidget(time, row, 2);
        connect(time, &QTimeEdit::timeChanged, this,
                [id](const QTime& value) { Core::ConfigManager::instance()->setReminderFireTime(id, value); });
        if (mode == WithDate) {
            auto* date = new QDateEdit;
            date->setObjectName(QStringLiteral("reminderDate_") + id);
            date->setCalendarPopup(true);
            date->setDisplayFormat(QStringLiteral("MM-dd"));
            const QDate storedDate = config->reminderDate(id, QDate());
            date->setDate(storedDate.isValid() ? storedDate : Core::Clock::today());
            date->setFixedWidth(90);
            grid->addWidget(date, row, 3);
            connect(date, &QDateEdit::dateChanged, this,
                    [id](const QDate& value) { Core::ConfigManager::instance()->setReminderDate(id, value); });
        } else {
            grid->addWidget(new QLabel(text(mode == Festivals ? Texts::SettingsFestivals : Texts::SettingsDaily)),
                            row, 3);
        }
    };
    const auto addCollapsibleSection = [this, layout](const char* title, QWidget* content) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("reminderSection"));
        button->setText(QLatin1Char(' ') + text(title));
        button->setCheckable(true);
        button->setChecked(false);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setArrowType(Qt::RightArrow);
        button->setStyleSheet(QStringLiteral(
            "QToolButton { border: none; text-align: left; padding: 5px 2px; font-weight: bold; color: #333;"
            " font-size: 13px; }QToolButton:hover { color: #409eff; }"));
        content->hide();
        layout->addWidget(button);
        layout->addWidget(content);
        connect(button, &QToolButton::toggled, this, [button, content](bool open) {
            content->setVisible(open);
            button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    };

    QGridLayout* grid = nullptr;
    QWidget* health = gridHolder(&grid);
    addIntervalReminderRow(grid, 0, QStringLiteral("Sleep"), Texts::ReminderSleepTitle);
    addIntervalReminderRow(grid, 1, QStringLiteral("Sedentary"), Texts::ReminderSedentaryTitle);
    addIntervalReminderRow(grid, 2, QStringLiteral("DrinkWater"), Texts::ReminderDrinkWaterTitle);
    addIntervalReminderRow(grid, 3, QStringLiteral("EyeCare"), Texts::ReminderEyeCareTitle);
    addCollapsibleSection(Texts::SettingsHealthSection, health);

    QWidget* work = gridHolder(&grid);
    addTimedReminderRow(grid, 0, QStringLiteral("EndOfWork"), Texts::ReminderEndOfWorkTitle, Daily);
    addCollapsibleSection(Texts::SettingsWorkSection, work);

    QWidget* dates = gridHolder(&grid);
    addTimedReminderRow(grid, 0, QStringLiteral("Birthday"), Texts::ReminderBirthdayTitle, WithDate);
    addTimedReminderRow(grid, 1, QStringLiteral("Holiday"), Texts::ReminderHolidayTitle, Festivals);
    addTimedReminderRow(grid, 2, QStringLiteral("Anniversary"), Texts::ReminderAnniversaryTitle, WithDate);
    addCollapsibleSection(Texts::SettingsDateSection, dates);

    auto* treatment = new QWidget;
    auto* treatmentLayout = new QVBoxLayout(treatment);
    treatmentLayout->setContentsMargins(10, 0, 10, 4);
    treatmentLayout->setSpacing(6);
    auto* careOn = new QCheckBox(text(Texts::SettingsTreatmentOn), treatment);
    careOn->setObjectName(QStringLiteral("sickCareEnabled"));
    careOn->setChecked(config->sickCareEnabled());
    treatmentLayout->addWidget(careOn);
    auto* action = new QLineEdit(config->sickCareAction(), treatment);
    action->setObjectName(QStringLiteral("sickCareAction"));
    action->setPlaceholderText(text(Texts::SettingsTreatmentActionHint));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentAction, action, true));
    auto* times = new QLineEdit(config->sickCareTimes().join(QStringLiteral(", ")), treatment);
    times->setObjectName(QStringLiteral("sickCareTimes"));
    times->setPlaceholderText(text(Texts::SettingsTreatmentTimesHint));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentTimes, times, true));
    auto* check = new QTimeEdit(config->sickCareCheckTime(), treatment);
    check->setDisplayFormat(QStringLiteral("HH:mm"));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentCheck, check, false));
    addCollapsibleSection(Texts::SettingsTreatmentSection, treatment);
    connect(careOn, &QCheckBox::toggled, this, [](bool on) {
        Core::ConfigManager::instance()->setSickCareEnabled(on);
        if (!on)
            Core::ReminderManager::instance()->sendRecoveryMessage();
    });
    connect(action, &QLineEdit::textEdited, this,
            [](const QString& typed) { Core::ConfigManager::instance()->setSickCareAction(typed.trimmed()); });
    connect(times, &QLineEdit::textEdited, this, [](const QString& typed) {
        Core::ConfigManager::instance()->setSickCareTimes(SettingsRules::parseTreatmentTimes(typed));
    });
    connect(check, &QTimeEdit::timeChanged, this,
            [](const QTime& value) { Core::ConfigManager::instance()->setSickCareCheckTime(value); });

    layout->addStretch();
}
