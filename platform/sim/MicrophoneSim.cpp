#include "platform/Microphone.h"

#include "platform/Backends.h"

#include <QMutex>

namespace Platform {

using Microphone::CaptureSession;

namespace {
// Scripted by the tests; asked from whichever thread probes.
class MicrophoneSim final : public MicrophoneBackend
{
public:
    QList<CaptureSession> captureSessions() override
    {
        QMutexLocker lock(&m_mutex);
        ++m_queries;
        return m_sessions;
    }

    void setSessions(const QList<CaptureSession>& sessions)
    {
        QMutexLocker lock(&m_mutex);
        m_sessions = sessions;
    }

    int queryCount()
    {
        QMutexLocker lock(&m_mutex);
        return m_queries;
    }

private:
    QMutex m_mutex;
    QList<CaptureSession> m_sessions;
    int m_queries = 0;
};

MicrophoneSim& sim()
{
    static MicrophoneSim backend;
    return backend;
}
} // namespace

MicrophoneBackend& simMicrophone()
{
    return sim();
}

void Microphone::simSetSessions(const QList<CaptureSession>& sessions)
{
    sim().setSessions(sessions);
}

int Microphone::simQueryCount()
{
    return sim().queryCount();
}

} // namespace Platform
