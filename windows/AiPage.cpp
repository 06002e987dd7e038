#include "windows/AiPage.h"

#include "windows/SettingsRows.h"

#include "core/ConfigManager.h"
#include "core/SettingsKeys.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Texts::text;

AiPage::AiPage(QWidget* parent)
    : QWidget(parent)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);

    auto* hint = new QLabel(text(Texts::SettingsAiHint).arg(text(Texts::SettingsAiKeyPage)));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hint->setStyleSheet(QStringLiteral(
        "color: #666; font-size: 12px; padding: 4px; background: #f9f9f9; border: 1px solid #eee; border-radius: 6px;"));
    layout->addWidget(hint);

    // The key is kept sealed, so it goes through its own accessors rather than the plain key.
    SettingsRows::keyRow(layout, Texts::SettingsAiKey, config->aiApiKey(), text(Texts::SettingsAiKeyPlaceholder),
                         [config](const QString& value) { config->setAiApiKey(value); })
        ->setObjectName(QStringLiteral("aiKey"));
    SettingsRows::fieldRow(layout, Texts::SettingsAiEndpoint, Core::Keys::aiEndpoint)
        ->setObjectName(QStringLiteral("aiEndpoint"));
    SettingsRows::fieldRow(layout, Texts::SettingsAiModel, Core::Keys::aiModel)->setObjectName(QStringLiteral("aiModel"));
    layout->addStretch();
}
