#include "platform/AutoStart.h"

#include "platform/Backends.h"
#include "platform/Registry.h"

#include <QDir>

namespace Platform::AutoStart {

void apply(bool on, const QString& programPath)
{
    if (on && programPath.isEmpty())
        return;
    const QString root = QLatin1String(Registry::CurrentUser);
    if (on)
        Registry::setValue(root, QLatin1String(RunKey), QLatin1String(ValueName),
                           QString(QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QLatin1Char('"')));
    else
        Registry::remove(root, QLatin1String(RunKey), QLatin1String(ValueName));
    backends().autoStart.applyDesktopEntry(on, programPath);
}

} // namespace Platform::AutoStart
