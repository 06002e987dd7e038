#pragma once

#include <QStringList>

class QApplication;

// The frame of the process: set-up of the application object and the phases of start-up up to the
// event loop. Each phase is a named step so the start-up order reads top to bottom in one place.
namespace App {

inline constexpr char ClientVersion[] = "1.5.2";

// Steps 1-6: name, version, quitting, font and the settings the platform needs before windows exist.
void setUpApplication(QApplication& app);

// Runs start-up from the early self-tests to the wiring of the host window; returns -1 to go on
// into the event loop, or the exit code when the process must end now (a second instance, a self-test).
int runStartup(QApplication& app);

// Environment that must be set before the application object exists (no OpenGL, see main).
void prepareEnvironment();

} // namespace App
