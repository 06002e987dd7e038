#include "pets/CharacterWidget.h"

#include "app/Logger.h"

namespace Desktop {

CharacterWidget::CharacterWidget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void CharacterWidget::showAddAppDialog(const QString& path)
{
    logInfo(QStringLiteral("Widget"), QStringLiteral("add-app dialog: ") + path);
}

void CharacterWidget::notifyUpdated(const QString& version)
{
    if (version.isEmpty())
        return;
    logInfo(QStringLiteral("Widget"), QStringLiteral("new version announced: ") + version);
}

} // namespace Desktop
