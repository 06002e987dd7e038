#include "effects/DeleteShredWatcher.h"

#include "core/Logger.h"

namespace Desktop {

DeleteShredWatcher* DeleteShredWatcher::instance()
{
    static DeleteShredWatcher* watcher = new DeleteShredWatcher;
    return watcher;
}

void DeleteShredWatcher::setEnabled(bool enabled)
{
    m_enabled = enabled;
    logInfo(QStringLiteral("DeleteFx"), QStringLiteral("watcher ") + (enabled ? QStringLiteral("on") : QStringLiteral("off")));
}

} // namespace Desktop
