#include "platform/Platform.h"

#include "core/EnvironmentOverrides.h"
#include "platform/Backends.h"

#include <QByteArray>
#include <QtGlobal>

namespace Platform {

Backend backend()
{
    static const Backend chosen = Env::once(Env::PlatformBackend).trimmed().toLower() == QLatin1String("sim") ? Backend::Sim
                                                                                        : Backend::Desktop;
    return chosen;
}

QString backendName()
{
    return backend() == Backend::Sim ? QStringLiteral("sim") : QStringLiteral("desktop");
}

const Backends& backends()
{
    static const Backends chosen =
        backend() == Backend::Sim
            ? Backends{simAutoStart(), simMachineId(), simMicrophone(), simOpenWith(), simPetWindow(),
                       simSystemActions(), simPresence(), simHotkeys(), simInput(), simLanGroup(),
                       simWindowStack(), simTrash(), simScreenMetrics(), simFocus()}
            : Backends{desktopAutoStart(), desktopMachineId(), desktopMicrophone(), desktopOpenWith(),
                       desktopPetWindow(), desktopSystemActions(), desktopPresence(), desktopHotkeys(),
                       desktopInput(), desktopLanGroup(), desktopWindowStack(), desktopTrash(),
                       desktopScreenMetrics(), desktopFocus()};
    return chosen;
}

} // namespace Platform
