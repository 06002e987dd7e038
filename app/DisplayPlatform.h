#pragma once

#include <QByteArray>
#include <QString>

// Which display platform the program starts on. A Wayland client can neither place its own windows
// nor keep them above others, and the pets need both, so in a Wayland session the program runs as
// an X client through XWayland unless the user has chosen a platform.
namespace App {

// The platform list to start on for these environment values, or empty to leave Qt's own choice:
// X first, Wayland only where no X server answers.
QByteArray platformForSession(const QByteArray& waylandDisplay, const QByteArray& chosenPlatform);

// Sets QT_QPA_PLATFORM when the session calls for it; before the application object exists.
void chooseDisplayPlatform();

// For the start-up log: the platform Qt runs on and why.
QString displayPlatformLine();

} // namespace App
