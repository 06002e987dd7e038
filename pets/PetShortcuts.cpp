// The user's own shortcuts to programs, folders and files: the add and manage dialogs, and opening one.
#include "pets/PetShortcuts.h"

#include "command/CustomApps.h"
#include "command/SystemApi.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "ui/LoneDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Texts::text;

namespace Desktop {

namespace {
constexpr int AddDialogWidth = 460;
constexpr int ManageDialogWidth = 480;
constexpr int ManageDialogHeight = 340;
constexpr int DialogMargin = 20;
constexpr int DialogSpacing = 10;
constexpr int TableRowHeight = 28;

// A local folder gets its trailing "/"; a network path is never probed for it.
QString withFolderMark(const QString& path)
{
    if (!Command::endsWithFolderMark(path) && Command::isLocalDrivePath(path) && QFileInfo(path).isDir())
        return path + QLatin1Char('/');
    return path;
}

bool confirm(QWidget* parent, const QString& title, const QString& question, const char* yes, const char* no)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setButtonText(QMessageBox::Yes, text(yes));
    box.setButtonText(QMessageBox::No, text(no));
    return box.exec() == QMessageBox::Yes;
}

// The listed shortcuts, programs first, then folders, then files; true when any row was made.
bool fillShortcutTable(QTableWidget* table)
{
    table->setRowCount(0);
    QList<Command::CustomApp> listed;
    for (const Command::CustomApp& app : Command::customApps()) {
        if (!app.name.isEmpty() && !app.path.isEmpty())
            listed.append(app);
    }
    const auto cell = [](const QString& shown, const QColor& colour) {
        auto* item = new QTableWidgetItem(shown);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (colour.isValid())
            item->setForeground(colour);
        return item;
    };
    const QColor grey(QStringLiteral("#888888"));
    for (int kind = 0; kind < 3; ++kind) {
        for (const Command::CustomApp& app : qAsConst(listed)) {
            if (Command::appKind(app.path) != kind)
                continue;
            const bool missing = Command::isLocalDrivePath(app.path) && !QFileInfo::exists(app.path);
            const int row = table->rowCount();
            table->insertRow(row);
            QTableWidgetItem* name = cell(missing ? app.name + text(Texts::ManageAppsMissing) : app.name,
                                          missing ? QColor(QStringLiteral("#b0b0b0")) : QColor());
            name->setData(Qt::UserRole, app.name);
            table->setItem(row, 0, name);
            table->setItem(row, 1, cell(Command::appKindName(kind), grey));
            table->setItem(row, 2, cell(app.path, missing ? QColor(QStringLiteral("#d08080")) : grey));
        }
    }
    return table->rowCount() > 0;
}
} // namespace

PetShortcuts::PetShortcuts(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

// The dialogs stand alone on the desktop: they go with the pet.
PetShortcuts::~PetShortcuts()
{
    delete m_addDialog.data();
    delete m_manageDialog.data();
}

void PetShortcuts::showAddDialog(const QString& presetPath)
{
    // A handed-over path comes from outside: one that would not show as what it is is refused whole.
    const QString hidden = Core::OutsideInput::hiddenCharacterReason(presetPath);
    if (!hidden.isEmpty()) {
        logWarning(LogCategory::Widget, QStringLiteral("add-app request refused: ") + hidden);
        return;
    }
    QDialog* dialog = openLoneDialog(this, m_addDialog, nullptr, QStringLiteral("addAppDialog"),
                                     text(Texts::MenuAddShortcut));
    if (!dialog)
        return;
    dialog->setFixedWidth(AddDialogWidth);

    auto* form = new QFormLayout(dialog);
    form->setSpacing(DialogSpacing);
    form->setContentsMargins(DialogMargin, DialogMargin, DialogMargin, DialogMargin);

    auto* pathEdit = new QLineEdit(dialog);
    pathEdit->setObjectName(QStringLiteral("addAppPath"));
    pathEdit->setReadOnly(true);
    pathEdit->setPlaceholderText(text(Texts::AddAppPathPlaceholder));
    if (!presetPath.isEmpty()) {
        pathEdit->setText(withFolderMark(QDir::toNativeSeparators(presetPath)));
        Command::rememberLauncherDir(QFileInfo(presetPath).absolutePath());
    }
    auto* pickFile = new QPushButton(text(Texts::AddAppPickFile), dialog);
    auto* pickFolder = new QPushButton(text(Texts::AddAppPickFolder), dialog);
    auto* pathRow = new QWidget(dialog);
    auto* pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->addWidget(pathEdit, 1);
    pathLayout->addWidget(pickFile);
    pathLayout->addWidget(pickFolder);
    form->addRow(text(Texts::AddAppPathRow), pathRow);

    auto* nameEdit = new QLineEdit(dialog);
    nameEdit->setObjectName(QStringLiteral("addAppName"));
    nameEdit->setPlaceholderText(text(Texts::AddAppNamePlaceholder));
    form->addRow(text(Texts::AddAppNameRow), nameEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(text(Texts::AddAppSave));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(Texts::AddAppCancel));
    form->addRow(buttons);

    connect(pickFile, &QPushButton::clicked, dialog, [pathEdit] {
        const QString file = QFileDialog::getOpenFileName(nullptr, text(Texts::AddAppPathPlaceholder),
                                                          Command::launcherStartDir(), text(Texts::AddAppFileFilter));
        if (file.isEmpty())
            return;
        pathEdit->setText(QDir::toNativeSeparators(file));
        Command::rememberLauncherDir(QFileInfo(file).absolutePath());
    });
    connect(pickFolder, &QPushButton::clicked, dialog, [pathEdit] {
        const QString folder = QFileDialog::getExistingDirectory(nullptr, text(Texts::AddAppPickFolder),
                                                                 Command::launcherStartDir(), QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
        const QString native = QDir::toNativeSeparators(folder);
        pathEdit->setText(Command::endsWithFolderMark(native) ? native : native + QLatin1Char('/'));
        Command::rememberLauncherDir(native);
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this, dialog, nameEdit, pathEdit] { save(dialog, nameEdit->text(), pathEdit->text()); });

    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void PetShortcuts::save(QDialog* dialog, const QString& nameText, const QString& pathText)
{
    const QString title = text(Texts::MenuAddShortcut);
    const QString name = nameText.trimmed();
    QString path = pathText.trimmed();
    if (name.isEmpty() || path.isEmpty()) {
        QMessageBox::warning(dialog, title, text(Texts::AddAppMissing), QMessageBox::Ok);
        return;
    }
    // The stored record ends its name at the first "|".
    if (name.contains(QLatin1Char('|'))) {
        QMessageBox::warning(dialog, title, text(Texts::AddAppNameHasBar), QMessageBox::Ok);
        return;
    }
    path = withFolderMark(path);
    const QList<Command::CustomApp> stored = Command::customApps();
    for (const Command::CustomApp& app : stored) {
        if (app.path == path && app.name != name) {
            QMessageBox::information(dialog, title, text(Texts::AddAppSamePath).arg(app.name));
            return;
        }
    }
    for (const Command::CustomApp& app : stored) {
        if (app.name != name)
            continue;
        if (!confirm(dialog, title, text(Texts::AddAppOverwrite).arg(name), Texts::AddAppSave, Texts::AddAppCancel))
            return;
        break;
    }
    Core::ConfigManager::instance()->addCustomApp(name, path);
    logInfo(LogCategory::Widget, QStringLiteral("shortcut added: ") + name);
    dialog->accept();
    m_view.showResult(text(Texts::AddAppDone).arg(name), true);
}

void PetShortcuts::showManageDialog()
{
    QDialog* dialog = openLoneDialog(this, m_manageDialog, nullptr, QStringLiteral("manageAppsDialog"),
                                     text(Texts::ManageAppsTitle));
    if (!dialog)
        return;
    dialog->setFixedSize(ManageDialogWidth, ManageDialogHeight);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(DialogMargin, DialogMargin, DialogMargin, DialogMargin);
    layout->setSpacing(DialogSpacing);

    auto* table = new QTableWidget(0, 3, dialog);
    table->setObjectName(QStringLiteral("manageAppsTable"));
    table->setHorizontalHeaderLabels(
        {text(Texts::ManageAppsName), text(Texts::ManageAppsKind), text(Texts::ManageAppsPath)});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(TableRowHeight);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    layout->addWidget(table, 1);

    auto* empty = new QLabel(text(Texts::ManageAppsEmpty), dialog);
    empty->setObjectName(QStringLiteral("manageAppsEmpty"));
    empty->setStyleSheet(QStringLiteral("color: #999; font-size: 12px;"));
    empty->setWordWrap(true);
    empty->setVisible(!fillShortcutTable(table));
    layout->addWidget(empty);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* remove = new QPushButton(text(Texts::ManageAppsDelete), dialog);
    remove->setObjectName(QStringLiteral("manageAppsDelete"));
    remove->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #e05b5b; border-radius: 8px; padding: 6px 14px; color: #e05b5b; "
        "background: #fff5f5; }QPushButton:hover { background: #ffe0e0; }"));
    auto* close = new QPushButton(text(Texts::AddAppCancel), dialog);
    row->addWidget(remove);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);

    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(remove, &QPushButton::clicked, dialog, [dialog, table, empty] {
        const int current = table->currentRow();
        const QTableWidgetItem* cell = current >= 0 ? table->item(current, 0) : nullptr;
        const QString name = cell ? cell->data(Qt::UserRole).toString() : QString();
        if (name.isEmpty())
            return;
        if (!confirm(dialog, text(Texts::ManageAppsTitle), text(Texts::ManageAppsDeleteAsk).arg(name),
                     Texts::ManageAppsDelete, Texts::AddAppCancel))
            return;
        Core::ConfigManager::instance()->removeCustomApp(name);
        empty->setVisible(!fillShortcutTable(table));
    });

    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void PetShortcuts::open(const QString& name, const QString& path)
{
    if (MCP::SystemApi::instance()->openApp(path).isEmpty())
        m_view.showResult(text(Texts::ShortcutGone).arg(name), false);
}

} // namespace Desktop
