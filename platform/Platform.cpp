#include "platform/Platform.h"

#include "core/EnvironmentOverrides.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>

namespace Platform {

Backend backend()
{
    static const Backend chosen = Env::once(Env::PlatformBackend).trimmed().toLower() == QLatin1String("sim") ? Backend::Sim
                                                                                        : Backend::Desktop;
    return chosen;
}

QString backendName()
{
    return isSim() ? QStringLiteral("sim") : QStringLiteral("desktop");
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

} // namespace Platform
