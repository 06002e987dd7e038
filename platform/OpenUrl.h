#pragma once

#include <QString>
#include <QStringList>

// Opens an address in the desktop's browser. Desktop: QDesktopServices (xdg-open). Sim: the
// address is only recorded.
namespace Platform {

bool openUrl(const QString& url);

// Sim backend: every address asked for, oldest first.
QStringList simOpenedUrls();
// Sim backend: whether the desktop has no handler, so every address fails to open (recorded still).
void simSetNoHandler(bool none);

} // namespace Platform
