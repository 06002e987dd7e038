#pragma once

#include <QString>

// The layer in place of the Windows interfaces. The backend is chosen once, by MB_PLATFORM:
// "desktop" (the default) talks to the real Linux desktop; "sim" simulates one inside the process
// and records what the program asked of it, so tests can script the desktop and read it back.
namespace Platform {

enum class Backend { Desktop, Sim };

Backend backend();
inline bool isSim() { return backend() == Backend::Sim; }
QString backendName();

// Hands memory the process has freed back to the system (after a burst of decoding, say), so the
// resident size follows what is really in use.
void releaseFreedMemory();

} // namespace Platform
