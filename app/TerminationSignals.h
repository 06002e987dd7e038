#pragma once

// SIGTERM and SIGINT end the event loop the way the exit entries do, so the host window saves the
// settings when the desktop session ends or the user presses Ctrl+C; the process ends within
// `deadlineMs` of the signal even when the GUI thread does not come back to the loop.
void quitOnTerminationSignals(int deadlineMs);
