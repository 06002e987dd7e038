#pragma once

#include <QStringList>

class QApplication;
class QCoreApplication;

// The frame of the process: set-up of the application object and the phases of start-up up to the
// event loop. Each phase is a named step so the start-up order reads top to bottom in one place.
namespace App {

// Steps 1-6: name, data-folder migration, version, quitting, font and the shell verbs.
void setUpApplication(QApplication& app);

// Steps 1 and 3-5 alone: what every process of the program, tests included, sets on its application
// object (the migration and the shell verbs touch the user's profile and belong to the program only).
void configureApplication(QApplication& app);

// Qt's own texts (standard buttons, the file and colour dialogs, a line edit's menu) in Chinese, like the
// rest of the interface, from Qt's translations folder; false when they are not installed there.
bool loadQtTranslations(QCoreApplication& app);

// Runs start-up from the early self-tests to the wiring of the host window; returns -1 to go on
// into the event loop, or the exit code when the process must end now (a second instance, a self-test).
int runStartup(QApplication& app);

// After the event loop: brings dimmed outputs back to full brightness, destroys the host window
// (which saves the settings), then releases the single-instance lock.
void shutDown();

// Environment that must be set before the application object exists (no OpenGL, X in a Wayland session).
void prepareEnvironment();

// `address` as the log may show it: without a user name or password in it.
QString addressForLog(const QString& address);

// The path after the last "--add-app", trimmed; empty when there is none.
QString addAppPathFrom(const QStringList& arguments);

} // namespace App
