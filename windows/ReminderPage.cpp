#include "windows/ReminderPage.h"

#include "windows/SettingsRows.h"
#include "windows/SettingsRules.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/SettingsKeys.h"
#include "core/Texts.h"
#include "effects/ReminderSound.h"
#include "tools/ReminderManager.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using Texts::text;

namespace {

// One box for each failed choice or play of the user's sound, titled as the file dialog.
void warnSound(QWidget* parent, const char* message, const QString& reason = QString())
{
    const QString shown = reason.isEmpty() ? text(message) : text(message).arg(reason);
    QMessageBox::warning(parent, text(Texts::SettingsSoundDialogTitle), shown, QMessageBox::Ok);
}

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

QSpinBox* hourBox(int value)
{
    auto* box = new QSpinBox;
    box->setRange(0, 23);
    box->setValue(value);
    box->setFixedWidth(52);
    return box;
}

} // namespace

ReminderPage::ReminderPage(QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(8);

    SettingsRows::switchRow(m_layout, Texts::SettingsRemindAll, Core::Keys::reminderEnabled, {}, Qt::ArrowCursor)
        ->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;"));
    SettingsRows::switchRow(m_layout, Texts::SettingsRemindFullscreen, Core::Keys::reminderAllowInFullscreen, {},
                            Qt::ArrowCursor)
        ->setToolTip(text(Texts::SettingsRemindFullscreenTip));
    buildSoundRow();
    connectSoundRow();
    buildScenarioRow();

    QGridLayout* grid = nullptr;
    QWidget* health = gridHolder(&grid);
    addIntervalRow(grid, 0, QStringLiteral("Sleep"), Texts::ReminderSleepTitle);
    addIntervalRow(grid, 1, QStringLiteral("Sedentary"), Texts::ReminderSedentaryTitle);
    addIntervalRow(grid, 2, QStringLiteral("DrinkWater"), Texts::ReminderDrinkWaterTitle);
    addIntervalRow(grid, 3, QStringLiteral("EyeCare"), Texts::ReminderEyeCareTitle);
    addSection(Texts::SettingsHealthSection, health);

    QWidget* work = gridHolder(&grid);
    addTimedRow(grid, 0, QStringLiteral("EndOfWork"), Texts::ReminderEndOfWorkTitle, Daily);
    addSection(Texts::SettingsWorkSection, work);

    QWidget* dates = gridHolder(&grid);
    addTimedRow(grid, 0, QStringLiteral("Birthday"), Texts::ReminderBirthdayTitle, WithDate);
    addTimedRow(grid, 1, QStringLiteral("Holiday"), Texts::ReminderHolidayTitle, Festivals);
    addTimedRow(grid, 2, QStringLiteral("Anniversary"), Texts::ReminderAnniversaryTitle, WithDate);
    addSection(Texts::SettingsDateSection, dates);

    addSection(Texts::SettingsTreatmentSection, buildTreatment());
    m_layout->addStretch();
}

void ReminderPage::buildSoundRow()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* soundRow = new QHBoxLayout;
    soundRow->setSpacing(8);
    soundRow->addWidget(new QLabel(text(Texts::SettingsSoundLabel), this));
    m_soundOn = new QCheckBox(text(Texts::SettingsSoundEnabled), this);
    m_soundOn->setObjectName(QStringLiteral("reminderSoundEnabled"));
    m_soundOn->setToolTip(text(Texts::SettingsSoundTip));
    m_soundOn->setChecked(config->read(Core::Keys::reminderSoundEnabled));
    m_soundName = new QLabel(this);
    m_soundName->setObjectName(QStringLiteral("reminderSoundName"));
    m_soundName->setTextFormat(Qt::PlainText);   // the name of a file the user picked
    m_soundName->setStyleSheet(QStringLiteral("color: #888888; font-size: 12px;"));
    m_choose = new QPushButton(text(Texts::SettingsSoundChoose), this);
    m_choose->setObjectName(QStringLiteral("reminderSoundChoose"));
    m_choose->setCursor(Qt::PointingHandCursor);
    m_listen = new QPushButton(text(Texts::SettingsSoundPreview), this);
    m_listen->setObjectName(QStringLiteral("reminderSoundPreview"));
    m_listen->setCursor(Qt::PointingHandCursor);
    soundRow->addWidget(m_soundOn);
    soundRow->addWidget(m_soundName);
    soundRow->addStretch();
    soundRow->addWidget(m_choose);
    soundRow->addWidget(m_listen);
    m_layout->addLayout(soundRow);
    refreshSoundRow();
}

void ReminderPage::refreshSoundRow()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString name = config->read(Core::Keys::reminderSoundFile);
    const QString path = Desktop::ReminderSound::storedFilePath(name);
    // The stored copy has a name of its own; the user knows the sound by the file they picked.
    const QString picked = config->read(Core::Keys::reminderSoundName);
    const QString shown = picked.isEmpty() ? name : picked;
    if (name.isEmpty())
        m_soundName->setText(text(Texts::SettingsSoundBuiltIn));
    else if (!path.isEmpty() && QFileInfo::exists(path))
        m_soundName->setText(shown);
    else
        m_soundName->setText(text(Texts::SettingsSoundMissing).arg(shown));
    m_choose->setEnabled(m_soundOn->isChecked());
    m_listen->setEnabled(m_soundOn->isChecked());
}

void ReminderPage::connectSoundRow()
{
    connect(m_soundOn, &QCheckBox::toggled, this, [this](bool on) {
        Core::ConfigManager::instance()->write(Core::Keys::reminderSoundEnabled, on);
        refreshSoundRow();
    });
    SettingsRows::fileRow(m_choose, this, text(Texts::SettingsSoundDialogTitle),
                          QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
                          text(Texts::SettingsSoundFilter), [this](const QString& file) {
                              QString error;
                              if (!Desktop::ReminderSound::instance()->tryCandidate(file, &error))
                                  warnSound(this, Texts::SettingsSoundImportFailed, error);
                          });
    Desktop::ReminderSound* sound = Desktop::ReminderSound::instance();
    connect(sound, &Desktop::ReminderSound::candidateLoaded, this, &ReminderPage::takeSound);
    connect(sound, &Desktop::ReminderSound::candidateUnheard, this, [this](const QString& file) {
        if (takeSound(file))
            tellNoSoundServer(text(Texts::SettingsSoundTaken));
    });
    connect(m_listen, &QPushButton::clicked, this, [] { Desktop::ReminderSound::instance()->preview(QString()); });
    connect(sound, &Desktop::ReminderSound::previewUnheard, this, [this] { tellNoSoundServer(QString()); });
    connect(sound, &Desktop::ReminderSound::candidateFailed, this,
            [this] { warnSound(this, Texts::SettingsSoundCandidateFailed); });
    connect(sound, &Desktop::ReminderSound::playbackError, this,
            [this] { warnSound(this, Texts::SettingsSoundPlaybackFailed); });
}

bool ReminderPage::takeSound(const QString& file)
{
    QString error;
    const QString name = Desktop::ReminderSound::importFile(file, &error);
    if (name.isEmpty()) {
        warnSound(this, Texts::SettingsSoundImportFailed, error);
        return false;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    config->write(Core::Keys::reminderSoundFile, name);
    config->write(Core::Keys::reminderSoundName, QFileInfo(file).fileName());
    m_soundOn->setChecked(true);
    refreshSoundRow();
    return true;
}

void ReminderPage::tellNoSoundServer(const QString& before)
{
    QMessageBox::information(this, text(Texts::SettingsSoundDialogTitle), before + text(Texts::SettingsSoundNoServer),
                             QMessageBox::Ok);
}

void ReminderPage::buildScenarioRow()
{
    auto* scenario = new QComboBox(this);
    scenario->setObjectName(QStringLiteral("reminderScenario"));
    scenario->setCursor(Qt::PointingHandCursor);
    for (const char* name : Texts::SettingsScenarioNames)
        scenario->addItem(text(name));
    scenario->setCurrentIndex(Core::ConfigManager::instance()->read(Core::Keys::reminderScenario));
    m_layout->addLayout(labelledRow(Texts::SettingsScenarioLabel, scenario, false));
    connect(scenario, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int chosen) {
        if (chosen == SettingsRules::kCustomScenario)
            return;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const QStringList& kinds = SettingsRules::scenarioKinds();
        for (int kind = 0; kind < kinds.size(); ++kind) {
            const bool on = SettingsRules::scenarioSwitchesOn(chosen, kind);
            config->write(Core::Keys::reminderItemEnabled.at(kinds.at(kind)), on);
            if (QCheckBox* box = m_enableBoxes.value(kinds.at(kind))) {
                const QSignalBlocker blocker(box);
                box->setChecked(on);
            }
        }
        config->write(Core::Keys::reminderScenario, chosen);
    });
}

QCheckBox* ReminderPage::enableBox(const QString& id)
{
    auto* box = new QCheckBox;
    box->setObjectName(QStringLiteral("reminderEnabled_") + id);
    box->setChecked(Core::ConfigManager::instance()->read(
        Core::Keys::reminderItemEnabled.at(id, Core::ReminderManager::defaultEnabled(id))));
    m_enableBoxes.insert(id, box);
    connect(box, &QCheckBox::toggled, this, [id](bool on) {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::reminderItemEnabled.at(id), on);
        config->write(Core::Keys::reminderScenario, SettingsRules::kCustomScenario);
    });
    return box;
}

void ReminderPage::addIntervalRow(QGridLayout* grid, int row, const QString& id, const char* label)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    grid->addWidget(new QLabel(text(label)), row, 0);
    grid->addWidget(enableBox(id), row, 1);
    auto* preset = new QComboBox;
    preset->setCursor(Qt::PointingHandCursor);
    for (const char* name : Texts::SettingsPresetNames)
        preset->addItem(text(name));
    preset->setCurrentIndex(config->read(Core::Keys::reminderPreset.at(id, 2)));
    preset->setFixedWidth(106);
    grid->addWidget(preset, row, 2);
    auto* start =
        hourBox(config->read(Core::Keys::reminderStartHour.at(id, Core::ReminderManager::defaultStartHour(id))));
    auto* end = hourBox(config->read(Core::Keys::reminderEndHour.at(id, Core::ReminderManager::defaultEndHour(id))));
    grid->addWidget(start, row, 3);
    grid->addWidget(end, row, 4);
    connect(preset, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [id](int index) { Core::ConfigManager::instance()->write(Core::Keys::reminderPreset.at(id), index); });
    connect(start, qOverload<int>(&QSpinBox::valueChanged), this,
            [id](int hour) { Core::ConfigManager::instance()->write(Core::Keys::reminderStartHour.at(id), hour); });
    connect(end, qOverload<int>(&QSpinBox::valueChanged), this,
            [id](int hour) { Core::ConfigManager::instance()->write(Core::Keys::reminderEndHour.at(id), hour); });
}

void ReminderPage::addTimedRow(QGridLayout* grid, int row, const QString& id, const char* label, TimedRowMode mode)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    grid->addWidget(new QLabel(text(label)), row, 0);
    grid->addWidget(enableBox(id), row, 1);
    auto* time = new QTimeEdit;
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setTime(Core::ReminderManager::defaultFireTime(id));
    const QTime stored = config->read(Core::Keys::reminderFireTime.at(id, QTime()));
    if (stored.isValid())
        time->setTime(stored);
    time->setFixedWidth(76);
    grid->addWidget(time, row, 2);
    connect(time, &QTimeEdit::timeChanged, this, [id](const QTime& value) {
        Core::ConfigManager::instance()->write(Core::Keys::reminderFireTime.at(id), value);
    });
    if (mode != WithDate) {
        grid->addWidget(new QLabel(text(mode == Festivals ? Texts::SettingsFestivals : Texts::SettingsDaily)), row, 3);
        return;
    }
    auto* date = new QDateEdit;
    date->setObjectName(QStringLiteral("reminderDate_") + id);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("MM-dd"));
    const QDate storedDate = config->read(Core::Keys::reminderDate.at(id, QDate()));
    date->setDate(storedDate.isValid() ? storedDate : Core::Clock::today());
    date->setFixedWidth(90);
    grid->addWidget(date, row, 3);
    connect(date, &QDateEdit::dateChanged, this, [id](const QDate& value) {
        Core::ConfigManager::instance()->write(Core::Keys::reminderDate.at(id), value);
    });
}

void ReminderPage::addSection(const char* title, QWidget* content)
{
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
    m_layout->addWidget(button);
    m_layout->addWidget(content);
    connect(button, &QToolButton::toggled, this, [button, content](bool open) {
        content->setVisible(open);
        button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
}

QWidget* ReminderPage::buildTreatment()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* treatment = new QWidget;
    auto* treatmentLayout = new QVBoxLayout(treatment);
    treatmentLayout->setContentsMargins(10, 0, 10, 4);
    treatmentLayout->setSpacing(6);
    auto* careOn = new QCheckBox(text(Texts::SettingsTreatmentOn), treatment);
    careOn->setObjectName(QStringLiteral("sickCareEnabled"));
    careOn->setChecked(config->read(Core::Keys::sickCareEnabled));
    treatmentLayout->addWidget(careOn);
    auto* action = new QLineEdit(config->read(Core::Keys::sickCareAction), treatment);
    action->setObjectName(QStringLiteral("sickCareAction"));
    action->setPlaceholderText(text(Texts::SettingsTreatmentActionHint));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentAction, action, true));
    auto* times = new QLineEdit(config->read(Core::Keys::sickCareTimes).join(QStringLiteral(", ")), treatment);
    times->setObjectName(QStringLiteral("sickCareTimes"));
    times->setPlaceholderText(text(Texts::SettingsTreatmentTimesHint));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentTimes, times, true));
    auto* check = new QTimeEdit(config->read(Core::Keys::sickCareCheckTime), treatment);
    check->setDisplayFormat(QStringLiteral("HH:mm"));
    treatmentLayout->addLayout(labelledRow(Texts::SettingsTreatmentCheck, check, false));
    connect(careOn, &QCheckBox::toggled, this, [](bool on) {
        Core::ConfigManager::instance()->write(Core::Keys::sickCareEnabled, on);
        if (!on)
            Core::ReminderManager::instance()->sendRecoveryMessage();
    });
    connect(action, &QLineEdit::textEdited, this, [](const QString& typed) {
        Core::ConfigManager::instance()->write(Core::Keys::sickCareAction, typed.trimmed());
    });
    connect(times, &QLineEdit::textEdited, this, [](const QString& typed) {
        Core::ConfigManager::instance()->write(Core::Keys::sickCareTimes, SettingsRules::parseTreatmentTimes(typed));
    });
    connect(check, &QTimeEdit::timeChanged, this,
            [](const QTime& value) { Core::ConfigManager::instance()->write(Core::Keys::sickCareCheckTime, value); });
    return treatment;
}
