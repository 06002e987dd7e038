#pragma once

#include <QList>
#include <QString>

// Who records from the default microphones. Desktop: the sound server (PulseAudio or PipeWire)
// through `pactl`; where none answers, nothing is known and the list is empty. Sim: a scripted list.
namespace Platform::Microphone {

struct CaptureSession
{
    qint64 processId = 0;
    QString identifier;   // names the recording program, typically by its executable's path
    bool active = false;
};

// The capture sessions in the order a probe should look at them; empty when none or not known.
QList<CaptureSession> captureSessions();

// Sim backend: the sessions the next queries report, and how often the desktop was asked.
void simSetSessions(const QList<CaptureSession>& sessions);
int simQueryCount();

} // namespace Platform::Microphone

namespace Platform {

class MicrophoneBackend
{
public:
    virtual ~MicrophoneBackend() = default;
    virtual QList<Microphone::CaptureSession> captureSessions() = 0;
};

} // namespace Platform
