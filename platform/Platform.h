#pragma once

#include <QString>

// The layer in place of the Windows interfaces. The backend is chosen once, by MB_PLATFORM:
// "desktop" (the default) talks to the real Linux desktop; "sim" simulates one inside the process
// and records what the program asked of it, so tests can script the desktop and read it back.
// A service that behaves differently on the two declares its backend interface in its own header,
// implemented in platform/desktop/ and platform/sim/; a service that behaves the same has one file.
namespace Platform {

enum class Backend { Desktop, Sim };

Backend backend();
QString backendName();

} // namespace Platform
