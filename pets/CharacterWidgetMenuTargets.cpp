// The entries of the pet's menu that reach features not on the desktop yet: each answers here in
// the least way, and the feature's own work replaces it.
#include "pets/CharacterWidget.h"

#include "command/SystemApi.h"
#include "companion/FoodCatalog.h"
#include "core/Logger.h"

namespace Desktop {

namespace {
void notAvailable(const char* feature)
{
    logInfo(LogCategory::Widget, QStringLiteral("%1: not available yet").arg(QLatin1String(feature)));
}
} // namespace

void CharacterWidget::startSelfPlayBall(bool)
{
    notAvailable("ball");
}

void CharacterWidget::startCatWand()
{
    notAvailable("cat wand");
}

void CharacterWidget::startPaperPlane()
{
    notAvailable("paper plane");
}

void CharacterWidget::showMoodPanel()
{
    notAvailable("mood panel");
}

void CharacterWidget::onAddApp()
{
    showAddAppDialog(QString());
}

void CharacterWidget::onManageApps()
{
    notAvailable("manage shortcuts");
}

void CharacterWidget::openShortcut(const QString& path)
{
    MCP::SystemApi::instance()->openApp(path);
}

void CharacterWidget::useToy(const QString& toyId)
{
    logInfo(LogCategory::Widget, QStringLiteral("toy %1: not available yet").arg(toyId));
}

} // namespace Desktop
