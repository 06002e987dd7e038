#pragma once

#include <QString>

// Tells which other program records from a microphone right now (a call or a meeting), so the
// pet can step aside. Callable from any thread; never logs, never reports an error but by an
// empty answer.
namespace MicUsageProbe {

// The name of another process with an active capture session, or empty. The answer is kept for a
// second, as several pet windows ask every two seconds.
QString otherMicUser();
bool isMicInUse();
// The program's file name from the session identifier, else "pid=" and the process id.
QString sessionDisplayName(const QString& identifier, qint64 processId);

} // namespace MicUsageProbe
