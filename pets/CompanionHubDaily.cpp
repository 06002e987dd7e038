#include "pets/CompanionHub.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/CharacterWidget.h"
#include "tools/ReminderManager.h"

namespace Desktop {

void CompanionHub::runDailyChecks(CharacterWidget* widget)
{
    if (!widget || widget->kind() != PetWindowKind::Desktop)
        return;
    const QDate today = Core::Clock::today();
    if (today == m_lastDailyCheck)
        return;
    // Recorded first: what the checks show cannot start them again.
    m_lastDailyCheck = today;
    widget->care().runDailyMoments();
    checkFestival();
}

void CompanionHub::checkFestival()
{
    QString name;
    if (!Core::ReminderManager::todayFestival(&name))
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    if (config->read(Core::Keys::familyPortraitDate) == today)
        return;
    logInfo(LogCategory::Nest, QStringLiteral("festival today: %1").arg(name));
    if (showFamilyPortrait(0))
        config->write(Core::Keys::familyPortraitDate, today);
}

} // namespace Desktop
