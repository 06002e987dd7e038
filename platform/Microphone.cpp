#include "platform/Microphone.h"

#include "platform/Backends.h"

namespace Platform::Microphone {

QList<CaptureSession> captureSessions()
{
    return backends().microphone.captureSessions();
}

} // namespace Platform::Microphone
