#include "platform/Platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>

namespace Platform {

Backend backend()
{
    static const Backend chosen = qgetenv("MB_PLATFORM").trimmed().toLower() == "sim" ? Backend::Sim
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
