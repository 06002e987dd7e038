#include "command/CustomApps.h"

#include "core/ConfigManager.h"

namespace Command {

CustomApp parseCustomApp(const QString& entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.trimmed(), {}};
    return {entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()};
}

QList<CustomApp> customApps()
{
    QList<CustomApp> apps;
    for (const QString& entry : Core::ConfigManager::instance()->customApps())
        apps.append(parseCustomApp(entry));
    return apps;
}

} // namespace Command
