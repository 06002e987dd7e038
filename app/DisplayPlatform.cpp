#include "app/DisplayPlatform.h"

#include <QGuiApplication>
#include <QString>

namespace App {

namespace {
bool& chosenForWayland()
{
    static bool chosen = false;
    return chosen;
}
} // namespace

QByteArray platformForSession(const QByteArray& waylandDisplay, const QByteArray& chosenPlatform)
{
    if (waylandDisplay.isEmpty() || !chosenPlatform.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void chooseDisplayPlatform()
{
    const QByteArray platform = platformForSession(qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
    if (platform.isEmpty())
        return;
    qputenv("QT_QPA_PLATFORM", platform);
    chosenForWayland() = true;
}

QString displayPlatformLine()
{
    QString line = QStringLiteral("display platform ") + QGuiApplication::platformName();
    if (chosenForWayland())
        line += QStringLiteral(" (Wayland session: X through XWayland for window placement and stacking)");
    else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        line += QStringLiteral(" (QT_QPA_PLATFORM)");
    return line;
}

} // namespace App
