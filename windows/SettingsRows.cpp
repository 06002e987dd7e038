#include "windows/SettingsRows.h"

#include "windows/SettingsDialogs.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Texts::text;

namespace SettingsRows {

QCheckBox* switchRow(QVBoxLayout* layout, const char* label, bool on, const std::function<void(bool)>& changed,
                     Qt::CursorShape cursor)
{
    auto* box = new QCheckBox(text(label));
    if (cursor != Qt::ArrowCursor)
        box->setCursor(cursor);
    box->setChecked(on);
    QObject::connect(box, &QCheckBox::stateChanged, box, [changed](int state) { changed(state == Qt::Checked); });
    layout->addWidget(box);
    return box;
}

QCheckBox* switchRow(QVBoxLayout* layout, const char* label, const Core::Key<bool>& key,
                     const std::function<void(bool)>& after, Qt::CursorShape cursor)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return switchRow(
        layout, label, config->read(key),
        [config, &key, after](bool on) {
            config->write(key, on);
            if (after)
                after(on);
        },
        cursor);
}

void modeRow(QVBoxLayout* layout, const char* label, const char* tip, int mode, const std::function<void(int)>& changed)
{
    auto* row = new QHBoxLayout;
    auto* name = new QLabel(text(label));
    name->setToolTip(text(tip));
    auto* combo = new QComboBox;
    for (const char* item : Texts::SettingsModeNames)
        combo->addItem(text(item));
    combo->setToolTip(text(tip));
    combo->setCursor(Qt::PointingHandCursor);
    combo->setCurrentIndex(mode);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo, changed);
    row->addWidget(name);
    row->addWidget(combo);
    row->addStretch();
    layout->addLayout(row);
}

void modeRow(QVBoxLayout* layout, const char* label, const char* tip, const Core::Key<int>& key)
{
    modeRow(layout, label, tip, Core::ConfigManager::instance()->read(key),
            [&key](int mode) { Core::ConfigManager::instance()->write(key, mode); });
}

QLineEdit* fieldRow(QVBoxLayout* layout, const char* label, const QString& value, const QString& placeholder,
                    const std::function<void(const QString&)>& store, QHBoxLayout** rowOut)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* name = new QLabel(text(label));
    name->setFixedWidth(70);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(value);
    edit->setFixedHeight(28);
    edit->setPlaceholderText(placeholder);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [store](const QString& typed) { store(typed.trimmed()); });
    row->addWidget(name);
    row->addWidget(edit, 1);
    layout->addLayout(row);
    if (rowOut)
        *rowOut = row;
    return edit;
}

QLineEdit* fieldRow(QVBoxLayout* layout, const char* label, const Core::Key<QString>& key)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return fieldRow(layout, label, config->read(key), key.def,
                    [config, &key](const QString& value) { config->write(key, value); });
}

QLineEdit* keyRow(QVBoxLayout* layout, const char* label, const QString& value, const QString& placeholder,
                  const std::function<void(const QString&)>& store)
{
    QHBoxLayout* row = nullptr;
    QLineEdit* edit = fieldRow(layout, label, value, placeholder, store, &row);
    edit->setEchoMode(QLineEdit::Password);
    auto* show = new QPushButton(text(Texts::SettingsAiShow));
    show->setFixedSize(48, 28);
    show->setCursor(Qt::PointingHandCursor);
    row->addWidget(show);
    QObject::connect(show, &QPushButton::clicked, show, [edit, show] {
        const bool hidden = edit->echoMode() == QLineEdit::Password;
        edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        show->setText(text(hidden ? Texts::SettingsAiHide : Texts::SettingsAiShow));
    });
    return edit;
}

QLabel* plainLabel(const QString& shown, const QString& sheet)
{
    auto* label = new QLabel(shown);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(sheet);
    return label;
}

void fileRow(QPushButton* button, QWidget* parent, const QString& caption, const QString& folder,
             const QString& filter, const std::function<void(const QString&)>& chosen)
{
    QObject::connect(button, &QPushButton::clicked, button, [parent, caption, folder, filter, chosen] {
        const QString file = SettingsDialogs::openFile(parent, caption, folder, filter);
        if (!file.isEmpty())
            chosen(file);
    });
}

} // namespace SettingsRows
