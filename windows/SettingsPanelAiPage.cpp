// The AI page: the chat service's key, address and model, each written trimmed on every change.
#include "windows/SettingsPanel.h"

#include "core/ConfigManager.h"
#include "core/SettingsKeys.h"
#include "core/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QLineEdit* fieldRow(QVBoxLayout* layout, const char* label, const QString& value, const QString& placeholder,
                    const std::function<void(const QString&)>& store, QHBoxLayout** rowOut = nullptr)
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

} // namespace

void SettingsPanel::buildAiPage(QWidget* page)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);

    auto* hint = new QLabel(text(Texts::SettingsAiHint).arg(text(Texts::SettingsAiKeyPage)));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hint->setStyleSheet(QStringLiteral(
        "color: #666; font-size: 12px; padding: 4px; background: #f9f9f9; border: 1px solid #eee; border-radius: 6px;"));
    layout->addWidget(hint);

    QHBoxLayout* keyRow = nullptr;
    QLineEdit* key = fieldRow(layout, Texts::SettingsAiKey, config->aiApiKey(), text(Texts::SettingsAiKeyPlaceholder),
                              [config](const QString& value) { config->setAiApiKey(value); }, &keyRow);
    key->setObjectName(QStringLiteral("aiKey"));
    key->setEchoMode(QLineEdit::Password);
    auto* show = new QPushButton(text(Texts::SettingsAiShow));
    show->setFixedSize(48, 28);
    show->setCursor(Qt::PointingHandCursor);
    keyRow->addWidget(show);
    QObject::connect(show, &QPushButton::clicked, show, [key, show] {
        const bool hidden = key->echoMode() == QLineEdit::Password;
        key->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        show->setText(text(hidden ? Texts::SettingsAiHide : Texts::SettingsAiShow));
    });

    const QString defaultEndpoint = Core::Keys::aiEndpoint.def;
    fieldRow(layout, Texts::SettingsAiEndpoint, config->aiEndpoint(), defaultEndpoint,
             [config](const QString& value) { config->setAiEndpoint(value); })
        ->setObjectName(QStringLiteral("aiEndpoint"));
    fieldRow(layout, Texts::SettingsAiModel, config->aiModel(), Core::Keys::aiModel.def,
             [config](const QString& value) { config->setAiModel(value); })
        ->setObjectName(QStringLiteral("aiModel"));
    layout->addStretch();
}
