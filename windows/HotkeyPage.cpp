#include "windows/HotkeyPage.h"

#include "windows/SettingsRules.h"

#include "command/CommandParser.h"
#include "command/HotkeyManager.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "ui/LoneDialog.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {

struct HotkeyRow
{
    QString id;
    QString defaultText;
    QString command;   // the same action's command id, kept out of the custom suggestions
};

const QList<HotkeyRow>& hotkeyRows()
{
    static const QList<HotkeyRow> rows = {
        {QStringLiteral("show_input"), QStringLiteral("Ctrl+Alt+C"), QString()},
        {QStringLiteral("toggle_visible"), QStringLiteral("Ctrl+Alt+Z"), QString()},
        {QStringLiteral("reposition"), QStringLiteral("Ctrl+Alt+R"), QString()},
        {QStringLiteral("calc"), QStringLiteral("Ctrl+Alt+1"), QStringLiteral("app_calc")},
        {QStringLiteral("notepad"), QStringLiteral("Ctrl+Alt+2"), QStringLiteral("app_notepad")},
        {QStringLiteral("screenshot"), QStringLiteral("Ctrl+Alt+3"), QStringLiteral("screenshot")},
        {QStringLiteral("volume_up"), QStringLiteral("Ctrl+Alt+Up"), QStringLiteral("volume_up")},
        {QStringLiteral("volume_down"), QStringLiteral("Ctrl+Alt+Down"), QStringLiteral("volume_down")},
        {QStringLiteral("mute"), QStringLiteral("Ctrl+Alt+M"), QStringLiteral("mute")},
        {QStringLiteral("lock"), QStringLiteral("Ctrl+Alt+L"), QStringLiteral("lock")},
    };
    return rows;
}

const QString kIdleButton = QStringLiteral(
    "QPushButton { border: 1px solid #ddd; border-radius: 6px; color: #666; background: #fafafa; font-size: 11px; }"
    "QPushButton:hover { border-color: #ff8c42; color: #ff8c42; }");
const QString kActiveButton = QStringLiteral(
    "QPushButton { border: 1px solid #ff8c42; border-radius: 6px; color: #fff; background: #ff8c42;"
    " font-weight: bold; font-size: 11px; }");

QString rowText(const HotkeyRow& row)
{
    const QString stored = Core::ConfigManager::instance()->hotkey(row.id);
    const QString shown = stored.isEmpty() ? QString() : HotkeyManager::bindingDisplayText(stored);
    return shown.isEmpty() ? row.defaultText : shown;
}

// The keys of a row as the page shows them: a binding the desktop refused says so, in place and on hover.
void showKeys(QTableWidgetItem* item, const QString& keys, const QString& id)
{
    const bool failed = HotkeyManager::instance()->failedToRegister(id);
    item->setText(failed ? keys + text(Texts::SettingsHotkeyUnregistered) : keys);
    item->setToolTip(failed ? text(Texts::SettingsHotkeyUnregisteredTip) : QString());
}

// The id the manager gave the user's own shortcut for `command`; empty when its keys do not read.
QString customIdOf(const QString& command)
{
    const auto isDefault = [](const QString& id) {
        return std::any_of(hotkeyRows().cbegin(), hotkeyRows().cend(), [&id](const HotkeyRow& row) { return row.id == id; });
    };
    for (const HotkeyBinding& binding : HotkeyManager::instance()->bindings()) {
        if (binding.command == command && !isDefault(binding.id))
            return binding.id;
    }
    return {};
}

QTableWidget* hotkeyTable(const char* first, const char* second, const char* third, int stretchedColumn)
{
    auto* table = new QTableWidget(0, 3);
    table->setHorizontalHeaderLabels({text(first), text(second), text(third)});
    for (int column = 0; column < 3; ++column)
        table->horizontalHeader()->setSectionResizeMode(
            column, column == stretchedColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(30);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    return table;
}

QTableWidgetItem* plainItem(const QString& shown)
{
    return new QTableWidgetItem(shown);
}

QPushButton* outlineButton(const char* label, const QString& sheet)
{
    auto* button = new QPushButton(text(label));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    return button;
}

bool isLoneModifier(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Meta ||
           key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr;
}

// Why keys cannot be a global hot key, or null when they can.
const char* refusalOf(unsigned modifiers, int key, unsigned* vk)
{
    if (!(modifiers & 3u))
        return Texts::SettingsHotkeyNeedsCtrlAlt;
    if (!SettingsRules::qtKeyToVirtualKey(key, vk))
        return Texts::SettingsHotkeyKeyRefused;
    return nullptr;
}

// The commands without parameters that no built-in row and no shortcut of the user's holds yet.
QStringList freeCommands()
{
    QSet<QString> leaveOut;
    for (const HotkeyRow& row : hotkeyRows()) {
        if (!row.command.isEmpty())
            leaveOut.insert(row.command);
    }
    QSet<QString> bound;
    for (const QString& entry : Core::ConfigManager::instance()->read(Core::Keys::customHotkeys))
        bound.insert(entry.section(QLatin1Char('|'), 1, 1));
    QStringList free;
    const Command::CommandParser parser;
    for (const QString& name : parser.parameterlessCommands(leaveOut)) {
        if (!bound.contains(name))
            free.append(name);
    }
    return free;
}

void warn(QWidget* parent, const char* title, const char* message)
{
    QMessageBox::warning(parent, text(title), text(message), QMessageBox::Ok);
}

} // namespace

HotkeyPage::HotkeyPage(QWidget* parent)
    : QWidget(parent)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* layout = new QVBoxLayout(this);

    auto* enable = new QCheckBox(text(Texts::SettingsHotkeyEnable));
    enable->setObjectName(QStringLiteral("hotkeyEnabled"));
    enable->setCursor(Qt::PointingHandCursor);
    enable->setChecked(config->read(Core::Keys::hotkeyEnabled));
    connect(enable, &QCheckBox::stateChanged, this, [this, config](int state) {
        config->write(Core::Keys::hotkeyEnabled, state == Qt::Checked);
        // The switch takes the keys from the desktop or gives them back at once.
        HotkeyManager::instance()->registerAll();
        refreshHotkeyRows();
        refreshCustomHotkeys();
    });
    layout->addWidget(enable);

    auto* hint = new QLabel(text(Texts::SettingsHotkeyHint));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    m_table = hotkeyTable(Texts::SettingsHotkeyKeys, Texts::SettingsHotkeyEdit, Texts::SettingsHotkeyAction, 2);
    m_table->setObjectName(QStringLiteral("hotkeyTable"));
    m_table->setRowCount(hotkeyRows().size());
    for (int row = 0; row < hotkeyRows().size(); ++row) {
        m_table->setItem(row, 0, plainItem(QString()));
        showKeys(m_table->item(row, 0), rowText(hotkeyRows().at(row)), hotkeyRows().at(row).id);
        m_table->setItem(row, 2, plainItem(text(Texts::SettingsHotkeyLabels[row])));
        auto* cell = new QWidget;
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(8, 0, 0, 0);
        QPushButton* edit = outlineButton(Texts::SettingsHotkeyEdit, kIdleButton);
        edit->setFixedWidth(44);
        cellLayout->addWidget(edit);
        m_table->setCellWidget(row, 1, cell);
        connect(edit, &QPushButton::clicked, this, [this, row, edit] {
            if (m_capturing)
                stopHotkeyCapture();
            else
                startHotkeyCapture(row, edit);
        });
    }
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, &HotkeyPage::showHotkeyRowMenu);
    layout->addWidget(m_table, 3);

    layout->addSpacing(10);
    auto* customTitle = new QLabel(text(Texts::SettingsHotkeyCustom));
    customTitle->setStyleSheet(QStringLiteral("font-weight: bold; color: #333; font-size: 13px;"));
    layout->addWidget(customTitle);
    m_customTable =
        hotkeyTable(Texts::SettingsHotkeyKeys, Texts::SettingsHotkeyCommand, Texts::SettingsHotkeyOperation, 1);
    m_customTable->setObjectName(QStringLiteral("customHotkeyTable"));
    refreshCustomHotkeys();
    layout->addWidget(m_customTable, 2);
    layout->addLayout(buildButtons(enable));
}

QHBoxLayout* HotkeyPage::buildButtons(QCheckBox* enable)
{
    auto* buttons = new QHBoxLayout;
    QPushButton* add = outlineButton(
        Texts::SettingsHotkeyAdd,
        QStringLiteral("QPushButton { border: 1px solid #ff8c42; border-radius: 8px; padding: 6px 14px; color: #ff8c42;"
                       " background: #fff7f0; font-size: 12px; }QPushButton:hover { background: #ffe8d8; }"));
    QPushButton* restore = outlineButton(
        Texts::SettingsHotkeyRestoreAll,
        QStringLiteral("QPushButton { border: 1px solid #ddd; border-radius: 8px; padding: 6px 14px; color: #666;"
                       " background: #fafafa; font-size: 12px; }"
                       "QPushButton:hover { border-color: #ff8c42; color: #ff8c42; }"));
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(restore);

    connect(add, &QPushButton::clicked, this, &HotkeyPage::openCustomHotkeyDialog);
    connect(restore, &QPushButton::clicked, this, [this, enable] {
        HotkeyManager::instance()->restoreDefaults();
        refreshHotkeyRows();
        refreshCustomHotkeys();
        // The switch went with the group; the box shows the default that now holds.
        const QSignalBlocker quiet(enable);
        enable->setChecked(Core::ConfigManager::instance()->read(Core::Keys::hotkeyEnabled));
    });
    return buttons;
}

bool HotkeyPage::takeKeyPress(const QKeyEvent* event)
{
    if (!m_capturing)
        return false;
    takeCapturedKey(event);
    return true;
}

void HotkeyPage::refreshHotkeyRows()
{
    for (int row = 0; row < hotkeyRows().size(); ++row) {
        if (QTableWidgetItem* item = m_table->item(row, 0))
            showKeys(item, rowText(hotkeyRows().at(row)), hotkeyRows().at(row).id);
    }
}

void HotkeyPage::startHotkeyCapture(int row, QPushButton* button)
{
    m_capturing = true;
    m_captureRow = row;
    m_captureId = hotkeyRows().at(row).id;
    m_captureButton = button;
    button->setText(text(Texts::SettingsHotkeyCancel));
    button->setStyleSheet(kActiveButton);
    window()->grabKeyboard();
}

void HotkeyPage::stopHotkeyCapture()
{
    m_capturing = false;
    window()->releaseKeyboard();
    if (m_captureButton) {
        m_captureButton->setText(text(Texts::SettingsHotkeyEdit));
        m_captureButton->setStyleSheet(kIdleButton);
        m_captureButton = nullptr;
    }
}

void HotkeyPage::takeCapturedKey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        stopHotkeyCapture();
        return;
    }
    if (isLoneModifier(key))
        return;
    const unsigned modifiers = SettingsRules::hotkeyModifiers(event->modifiers());
    stopHotkeyCapture();
    unsigned vk = 0;
    if (const char* refusal = refusalOf(modifiers, key, &vk)) {
        warn(this, Texts::SettingsHotkeyEdit, refusal);
        return;
    }
    if (!HotkeyManager::instance()->setBinding(m_captureId, modifiers, vk)) {
        warn(this, Texts::SettingsHotkeyEdit, Texts::SettingsHotkeyTaken);
        return;
    }
    if (QTableWidgetItem* item = m_table->item(m_captureRow, 0))
        showKeys(item, HotkeyManager::formatHotkey(modifiers, vk), m_captureId);
}

void HotkeyPage::showHotkeyRowMenu(const QPoint& pos)
{
    const QModelIndex index = m_table->indexAt(pos);
    if (!index.isValid() || index.row() >= hotkeyRows().size())
        return;
    const int row = index.row();
    QMenu menu(this);
    QAction* reset = menu.addAction(text(Texts::SettingsHotkeyResetOne));
    if (menu.exec(m_table->viewport()->mapToGlobal(pos)) != reset)
        return;
    HotkeyManager::instance()->resetBinding(hotkeyRows().at(row).id);
    if (QTableWidgetItem* item = m_table->item(row, 0)) {
        showKeys(item, rowText(hotkeyRows().at(row)), hotkeyRows().at(row).id);
        item->setForeground(QColor(0x22, 0x22, 0x22));
    }
}

void HotkeyPage::refreshCustomHotkeys()
{
    if (!m_customTable)
        return;
    const QStringList entries = Core::ConfigManager::instance()->read(Core::Keys::customHotkeys);
    m_customTable->setRowCount(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        const QString keys = entries.at(row).section(QLatin1Char('|'), 0, 0);
        const QString command = entries.at(row).section(QLatin1Char('|'), 1, 1);
        const QString shown = HotkeyManager::bindingDisplayText(keys);
        m_customTable->setItem(row, 0, plainItem(QString()));
        showKeys(m_customTable->item(row, 0), shown.isEmpty() ? keys : shown, customIdOf(command));
        m_customTable->setItem(row, 1, plainItem(command));
        auto* remove = new QPushButton(text(Texts::SettingsHotkeyDelete));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedWidth(44);
        m_customTable->setCellWidget(row, 2, remove);
        connect(remove, &QPushButton::clicked, this, [this, command] {
            HotkeyManager::instance()->removeCustomBinding(command);
            refreshCustomHotkeys();
        });
    }
}

void HotkeyPage::openCustomHotkeyDialog()
{
    QDialog* dialog = openLoneDialog(this, m_customDialog, this, QStringLiteral("customHotkeyDialog"),
                                     text(Texts::SettingsHotkeyAdd));
    if (!dialog)
        return;
    dialog->setFixedSize(360, 230);

    auto* form = new QFormLayout(dialog);
    form->setSpacing(12);
    form->setContentsMargins(20, 20, 20, 20);
    auto* command = new QComboBox;
    command->setEditable(true);
    command->setInsertPolicy(QComboBox::NoInsert);
    command->lineEdit()->setPlaceholderText(text(Texts::SettingsHotkeyCommandHint));
    command->addItems(freeCommands());
    command->setCurrentIndex(-1);
    form->addRow(text(Texts::SettingsHotkeyCommandLabel), command);

    auto* keys = new QKeySequenceEdit;
    if (auto* keysLine = keys->findChild<QLineEdit*>())
        keysLine->setPlaceholderText(text(Texts::SettingsHotkeyPressHint));
    form->addRow(text(Texts::SettingsHotkeyKeysLabel), keys);
    auto* hint = new QLabel(text(Texts::SettingsHotkeyPressHint));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #8a5b22; font-size: 12px; padding: 5px 8px; background: #fff4e8;"
                                       " border: 1px solid #ffd9b0; border-radius: 4px;"));
    form->addRow(hint);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(text(Texts::SettingsHotkeySave));
    box->button(QDialogButtonBox::Cancel)->setText(text(Texts::SettingsHotkeyCancel));
    form->addRow(box);

    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, dialog, [this, dialog, command, keys] {
        const QString name = command->currentText().trimmed();
        const QKeySequence sequence = keys->keySequence();
        if (name.isEmpty() || sequence.isEmpty()) {
            warn(dialog, Texts::SettingsHotkeyAdd, Texts::SettingsHotkeyFillIn);
            return;
        }
        const int first = sequence[0];
        const int key = first & ~int(Qt::KeyboardModifierMask);
        const unsigned modifiers = SettingsRules::hotkeyModifiers(Qt::KeyboardModifiers(first & Qt::KeyboardModifierMask));
        unsigned vk = 0;
        if (const char* refusal = refusalOf(modifiers, key, &vk)) {
            warn(dialog, Texts::SettingsHotkeyAdd, refusal);
            return;
        }
        if (!HotkeyManager::instance()->setCustomBinding(name, modifiers, vk)) {
            warn(dialog, Texts::SettingsHotkeyAdd, Texts::SettingsHotkeyTaken);
            return;
        }
        refreshCustomHotkeys();
        dialog->accept();
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
