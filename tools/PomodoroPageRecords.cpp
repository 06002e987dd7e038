#include "tools/PomodoroPage.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "tools/ToolsTexts.h"
#include "ui/ShareDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
using Texts::text;

constexpr qint64 MaxFileBytes = 1024 * 1024;
constexpr int MaxHistory = 200;
constexpr int PosterWidth = 480;
constexpr int PosterHeight = 720;

const QString PinkShareStyle = QStringLiteral(
    "QPushButton { background: #FDE8EC; color: #EC6684; border: none; border-radius: 11px; padding: 2px 14px;"
    " font-size: 12px; } QPushButton:hover { background: #F6D5DB; }"
    " QPushButton:disabled { background: #f6f2f2; color: #cfc6c6; }");

// The file's array; a file that is there but holds no array counts as empty. Before a write it is
// set aside first, so a damaged history is kept rather than replaced by the new record alone.
QJsonArray readArray(const QString& path, Core::FileIo::OnParseError onError = Core::FileIo::OnParseError::Keep)
{
    return Core::FileIo::readJson(path, MaxFileBytes, onError, Core::FileIo::JsonShape::Array).doc.array();
}

QJsonArray readArrayForWrite(const QString& path)
{
    return readArray(path, Core::FileIo::OnParseError::SetAside);
}

bool writeArray(const QString& path, const QJsonArray& array)
{
    return Core::FileIo::writeJson(path, QJsonDocument(array), MaxFileBytes);
}

// Minutes as stored: a missing or non-number value is the task's default, and every value is kept
// to what the spin boxes offer, so a task can never give a phase of no length.
int storedMinutes(const QJsonValue& value, int fallback, int maximum)
{
    const int minutes = value.isDouble() ? int(std::lround(value.toDouble())) : fallback;
    return std::clamp(minutes, 1, maximum);
}

QString today()
{
    return Core::Clock::today().toString(Qt::ISODate);
}
} // namespace

QString PomodoroPage::pomodoroPresetsPath()
{
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/pomodoro_presets.json");
}

QString PomodoroPage::pomodoroHistoryPath()
{
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/pomodoro_history.json");
}

void PomodoroPage::loadPomodoroPresets()
{
    m_presets = {
        {QStringLiteral("d1"), text(Texts::PomoPresetStandard), 25, 5, true},
        {QStringLiteral("d2"), text(Texts::PomoPresetDeep), 45, 10, true},
        {QStringLiteral("d3"), text(Texts::PomoPresetStudy), 35, 7, true},
        {QStringLiteral("d4"), text(Texts::PomoPresetLeisure), 20, 5, true},
    };
    for (const QJsonValue& value : readArray(pomodoroPresetsPath())) {
        const QJsonObject object = value.toObject();
        PomodoroPreset preset;
        preset.id = object.value(QLatin1String("id")).toString();
        preset.name = object.value(QLatin1String("name")).toString();
        preset.workMin = storedMinutes(object.value(QLatin1String("workMin")), preset.workMin, 120);
        preset.breakMin = storedMinutes(object.value(QLatin1String("breakMin")), preset.breakMin, 60);
        if (!preset.name.isEmpty())
            m_presets.append(preset);
    }
    selectPreset(m_presets.constFirst().id);
}

void PomodoroPage::savePomodoroPresets()
{
    QJsonArray array;
    for (const PomodoroPreset& preset : qAsConst(m_presets)) {
        if (preset.builtin)
            continue;
        array.append(QJsonObject{{QStringLiteral("id"), preset.id},
                                 {QStringLiteral("name"), preset.name},
                                 {QStringLiteral("workMin"), preset.workMin},
                                 {QStringLiteral("breakMin"), preset.breakMin}});
    }
    readArrayForWrite(pomodoroPresetsPath());
    writeArray(pomodoroPresetsPath(), array);
}

void PomodoroPage::openNewTaskDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("pomoNewTaskDialog"));
    dialog.setWindowTitle(text(Texts::PomoNewTaskTitle));
    dialog.setFixedSize(320, 200);
    auto* form = new QFormLayout(&dialog);
    form->setSpacing(12);
    form->setContentsMargins(20, 20, 20, 20);
    auto* name = new QLineEdit(&dialog);
    name->setPlaceholderText(text(Texts::PomoTaskNamePlaceholder));
    name->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #ddd; border-radius: 8px; padding: 6px 10px; font-size: 13px; }"));
    form->addRow(text(Texts::PomoTaskName) + QLatin1Char(':'), name);
    auto* work = new QSpinBox(&dialog);
    work->setRange(1, 120);
    work->setValue(25);
    work->setSuffix(QLatin1Char(' ') + text(Texts::PomoMinuteSuffix));
    form->addRow(text(Texts::PomoFocusLength) + QLatin1Char(':'), work);
    auto* rest = new QSpinBox(&dialog);
    rest->setRange(1, 60);
    rest->setValue(5);
    rest->setSuffix(QLatin1Char(' ') + text(Texts::PomoMinuteSuffix));
    form->addRow(text(Texts::PomoBreakLength) + QLatin1Char(':'), rest);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* save = buttons->button(QDialogButtonBox::Ok);
    save->setText(text(Texts::PomoSave));
    save->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ff8c42; color: white; font-weight: bold; border: none; border-radius: 8px;"
        " padding: 4px 14px; }"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(text(Texts::PomoCancel));
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton { background: #fafafa; border: 1px solid #ddd; border-radius: 8px; padding: 4px 14px; }"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString taskName = name->text().trimmed();
    if (taskName.isEmpty())
        return;
    PomodoroPreset preset;
    preset.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    preset.name = taskName;
    preset.workMin = work->value();
    preset.breakMin = rest->value();
    m_presets.append(preset);
    savePomodoroPresets();
    selectPreset(preset.id);
}

void PomodoroPage::openPresetManager()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("pomoPresetManager"));
    dialog.setWindowTitle(text(Texts::PomoManagePresets));
    dialog.setFixedSize(340, 300);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setStyleSheet(QStringLiteral(
        "QListWidget { border: 1px solid #f0d0d0; border-radius: 8px; font-size: 12px; }"
        " QListWidget::item { padding: 6px 8px; }"
        " QListWidget::item:selected { background: #fff0f0; color: #C05060; }"));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* remove = new QPushButton(text(Texts::PomoDeleteSelected), &dialog);
    remove->setObjectName(QStringLiteral("pomoDeleteSelected"));
    remove->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #e74c3c; color: #e74c3c; background: #fff; border-radius: 10px;"
        " padding: 4px 12px; } QPushButton:disabled { border-color: #ddd; color: #bbb; }"));
    row->addWidget(remove);
    row->addStretch();
    auto* close = new QPushButton(text(Texts::PomoClose), &dialog);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #ddd; color: #666; background: #fafafa; border-radius: 10px;"
        " padding: 4px 12px; } QPushButton:hover { color: #C05060; border-color: #C05060; }"));
    row->addWidget(close);
    layout->addLayout(row);
    fillPresetManagerList(list, remove);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(remove, &QPushButton::clicked, &dialog, [this, &dialog, list] { deleteSelectedPresets(&dialog, list); });
    dialog.exec();
}

void PomodoroPage::fillPresetManagerList(QListWidget* list, QPushButton* deleteButton)
{
    list->clear();
    bool any = false;
    for (const PomodoroPreset& preset : qAsConst(m_presets)) {
        if (preset.builtin)
            continue;
        auto* item = new QListWidgetItem(
            text(Texts::PomoPresetItem).arg(preset.name, QString::number(preset.workMin), QString::number(preset.breakMin)), list);
        item->setData(Qt::UserRole, preset.id);
        any = true;
    }
    if (!any)
        (new QListWidgetItem(text(Texts::PomoNoCustomPresets), list))->setFlags(Qt::NoItemFlags);
    deleteButton->setEnabled(any);
}

void PomodoroPage::deleteSelectedPresets(QDialog* manager, QListWidget* list)
{
    QSet<QString> ids;
    for (const QListWidgetItem* item : list->selectedItems()) {
        const QString id = item->data(Qt::UserRole).toString();
        if (!id.isEmpty())
            ids.insert(id);
    }
    if (ids.isEmpty())
        return;
    if (QMessageBox::question(manager, text(Texts::PomoManagePresets), text(Texts::PomoConfirmDelete).arg(ids.size()),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const bool currentRemoved = std::any_of(m_presets.cbegin(), m_presets.cend(), [&](const PomodoroPreset& p) {
        return !p.builtin && p.id == m_currentPresetId && ids.contains(p.id);
    });
    m_presets.erase(std::remove_if(m_presets.begin(), m_presets.end(),
                                   [&ids](const PomodoroPreset& p) { return !p.builtin && ids.contains(p.id); }),
                    m_presets.end());
    savePomodoroPresets();
    if (currentRemoved && !m_presets.isEmpty())
        selectPreset(m_presets.constFirst().id);
    refreshTaskButton();
    fillPresetManagerList(list, manager->findChild<QPushButton*>(QStringLiteral("pomoDeleteSelected")));
}

QWidget* PomodoroPage::buildPomodoroHistoryView()
{
    m_historyView = new QWidget(this);
    m_historyView->setObjectName(QStringLiteral("pomoHistoryView"));
    auto* layout = new QVBoxLayout(m_historyView);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_historyShare = new QPushButton(text(Texts::PomoShare), m_historyView);
    m_historyShare->setObjectName(QStringLiteral("pomoHistoryShare"));
    m_historyShare->setCursor(Qt::PointingHandCursor);
    m_historyShare->setFixedHeight(22);
    m_historyShare->setStyleSheet(PinkShareStyle);
    connect(m_historyShare, &QPushButton::clicked, this, &PomodoroPage::sharePomodoroPoster);
    // Balances the share button so the title stays centred.
    auto* balance = new QWidget(m_historyView);
    balance->setFixedWidth(m_historyShare->sizeHint().width());
    header->addWidget(balance);
    header->addStretch();
    auto* title = new QLabel(text(Texts::PomoHistory), m_historyView);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #C05060;"));
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_historyShare);
    layout->addLayout(header);
    m_historyList = new QListWidget(m_historyView);
    m_historyList->setObjectName(QStringLiteral("pomoHistoryList"));
    m_historyList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_historyList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_historyList->setStyleSheet(QStringLiteral(
        "QListWidget { border: 1px solid #f0d0d0; border-radius: 10px; background: white; font-size: 12px; }"
        " QListWidget::item { padding: 8px 12px; border-bottom: 1px solid #f5f5f5; }"
        " QListWidget::item:selected { background: #fff0f0; color: #C05060; }"));
    layout->addWidget(m_historyList, 1);
    return m_historyView;
}

void PomodoroPage::recordPomodoroHistory(int minutes, const QString& name)
{
    const QString path = pomodoroHistoryPath();
    QJsonArray history = readArrayForWrite(path);
    history.append(QJsonObject{{QStringLiteral("date"), today()},
                               {QStringLiteral("time"), Core::Clock::now().toString(QStringLiteral("HH:mm"))},
                               {QStringLiteral("workMin"), minutes},
                               {QStringLiteral("preset"), name}});
    while (history.size() > MaxHistory)
        history.removeFirst();
    writeArray(path, history);
    refreshPomodoroHistory();
}

void PomodoroPage::refreshPomodoroHistory()
{
    const QJsonArray history = readArray(pomodoroHistoryPath());
    m_historyList->clear();
    if (history.isEmpty()) {
        (new QListWidgetItem(text(Texts::PomoNoHistory), m_historyList))->setFlags(Qt::ItemIsEnabled);
    } else {
        for (int i = history.size() - 1; i >= 0; --i) {
            const QJsonObject record = history.at(i).toObject();
            m_historyList->addItem(text(Texts::PomoHistoryItem)
                                       .arg(record.value(QLatin1String("time")).toString(),
                                            QString::number(record.value(QLatin1String("workMin")).toInt()),
                                            record.value(QLatin1String("preset")).toString()));
        }
    }
    m_historyShare->setEnabled(!history.isEmpty());
    updateHistoryToggleText();
}

void PomodoroPage::updateHistoryToggleText()
{
    if (m_historyShown) {
        m_historyToggle->setText(text(Texts::PomoBackToTimer));
        return;
    }
    const QJsonArray history = readArray(pomodoroHistoryPath());
    const QString day = today();
    const int todays = int(std::count_if(history.begin(), history.end(), [&day](const QJsonValue& record) {
        return record.toObject().value(QLatin1String("date")).toString() == day;
    }));
    m_historyToggle->setText(text(Texts::PomoHistoryToggle).arg(todays).arg(history.size()));
}

void PomodoroPage::sharePomodoroPoster()
{
    const QJsonArray history = readArray(pomodoroHistoryPath());
    if (history.isEmpty())
        return;
    const PosterSpec spec = pomodoroPosterSpec(history, Core::Clock::today());
    const QString link = ShareDialog::defaultShareLink();
    ShareDialog::showNew(paintSharePoster(spec, link, PosterWidth, PosterHeight), spec.title, link, this);
}

PosterSpec PomodoroPage::pomodoroPosterSpec(const QJsonArray& history, const QDate& today)
{
    const QString day = today.toString(Qt::ISODate);
    int total = 0;
    int todays = 0;
    int week = 0;
    QSet<QString> days;
    QMap<QString, int> names;
    for (const QJsonValue& value : history) {
        const QJsonObject record = value.toObject();
        total += record.value(QLatin1String("workMin")).toInt();
        const QString date = record.value(QLatin1String("date")).toString();
        days.insert(date);
        todays += date == day ? 1 : 0;
        const QDate parsed = QDate::fromString(date, Qt::ISODate);
        week += parsed.isValid() && parsed >= today.addDays(-6) ? 1 : 0;
        ++names[record.value(QLatin1String("preset")).toString()];
    }
    // Names in code-unit order; a later name must count strictly more to win a tie.
    QString top;
    int best = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            top = it.key();
        }
    }
    if (top.isEmpty())
        top = text(Texts::PomoTaskNone);

    PosterSpec spec;
    spec.title = text(Texts::PomoPosterTitle);
    spec.bigValue = QString::number(history.size());
    spec.bigLabel = text(Texts::PomoPosterBigLabel);
    spec.rows = {{text(Texts::PomoPosterTotal), formatFocusDuration(total)},
                 {text(Texts::PomoPosterToday), text(Texts::PomoPosterTimes).arg(todays)},
                 {text(Texts::PomoPosterWeek), text(Texts::PomoPosterTimes).arg(week)},
                 {text(Texts::PomoPosterDays), text(Texts::PomoPosterDayCount).arg(days.size())},
                 {text(Texts::PomoPosterTopTask), top}};
    spec.footer = text(Texts::PomoPosterFooter).arg(formatFocusDuration(total));
    return spec;
}

QString PomodoroPage::formatFocusDuration(int minutes)
{
    if (minutes < 60)
        return text(Texts::PomoMinutes).arg(minutes);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    return rest == 0 ? text(Texts::PomoHours).arg(hours) : text(Texts::PomoHoursMinutes).arg(hours).arg(rest);
}
