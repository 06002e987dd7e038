#include "effects/DeleteShredWatcher.h"

#include "core/Logger.h"

namespace Desktop {

DeleteShredWatcher* DeleteShredWatcher::instance()
{
    return Core::Singleton<DeleteShredWatcher>::lasting();
}

void DeleteShredWatcher::setEnabled(bool enabled)
{
    m_enabled = enabled;
    logInfo(LogCategory::DeleteFx, QStringLiteral("watcher ") + (enabled ? QStringLiteral("on") : QStringLiteral("off")));
}

} // namespace Desktop
