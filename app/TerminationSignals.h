#pragma once

// SIGTERM and SIGINT end the event loop the way the exit entries do, so the host window saves the
// settings when the desktop session ends or the user presses Ctrl+C.
void quitOnTerminationSignals();
