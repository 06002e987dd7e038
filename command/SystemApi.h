#pragma once

#include "core/Singleton.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace MCP {

// The system-action layer: one operation per thing the command box does to the desktop. Every
// action answers "OK" on success and an empty text on failure; callers test only for emptiness.
class SystemApi : public QObject
{
    Q_OBJECT
public:
    static SystemApi* instance();

    QString lockScreen();     // empty when no locker starts
    QString switchUser();     // always "OK"
    QString hibernate();      // always "OK"
    QString sleep();          // always "OK"
    QString shutdown();       // empty when the request cannot be started; answers before the machine acts
    QString restart();

    // Levels 0..100 (clamped) of the default output; empty without one. Steps are 10 points.
    QString setVolume(int level);
    QString volumeUp();
    QString volumeDown();
    QString toggleMute();

    // Emulated by the dimming overlay; the backlight is never touched.
    int getBrightness();
    QString setBrightness(int level);   // empty when the desktop cannot be dimmed

    QString setResolution(int width, int height);

    // An everyday name of the launcher table, a path (absolute or "~/..."), an address, or a program
    // with blank-separated arguments; empty when nothing of it is installed or found.
    QString openApp(const QString& target);
    // "~" expanded; the executor's default "C:\" stands for the home folder. `done` hears later
    // whether the desktop opened it (false for a missing folder); the caller never waits.
    void openFolder(const QString& path, std::function<void(bool opened)> done);
    QString createFile(const QString& path);   // never overwrites
    // Recursive and not through the trash; refuses the root, the home folder and those above it.
    // A link is removed as a link.
    QString deleteFile(const QString& path);
    QString takeScreenshot();                  // empty without a screen-clip tool
    QString openCamera();                      // always "OK"
    QString showDesktop();                     // always "OK"
    // Moves every entry of the desktop folder into its "OldIcons" folder, never overwriting.
    QString clearDesktop();
    QString arrangeDesktop();                  // empty: no arranging program ships
    QString runCleanup();                      // always "OK"

    // Settings pages; empty when no counterpart is installed.
    QString openDateTimeSettings();
    QString openDiskManagement();
    QString openDisplaySettings();
    QString openEnvironmentVariables();        // no counterpart: always empty
    QString openFirewall();
    QString openMicrophoneSettings();
    QString openPerformanceOptions();          // no counterpart: always empty
    QString openScreenKeyboard();
    QString openSystemProperties();
    QString openUninstallPrograms();
    QString openWindowsSettings();

    QString closeApp(const QString& name);     // "OK" when a process was asked to end
    // "yyyy-MM-dd HH:mm[:ss]", "yyyy/MM/dd HH:mm[:ss]" or "HH:mm[:ss]" (today); the new time as
    // "yyyy-MM-dd HH:mm:ss", empty when unreadable or refused.
    QString setSystemTime(const QString& time);
    QString connectNetwork(const QString& ssid);
    QString disconnectNetwork();
    QString bluetoothOn();                     // always "OK"
    QString bluetoothOff();                    // always "OK"

    // "~" and "~/..." in the home folder; any other path as it is.
    static QString expandHome(const QString& path);

    // The readable forms of setSystemTime; invalid otherwise.
    static QDateTime parseSystemTime(const QString& text, const QDate& today);

private:
    static QString answer(bool ok);

    friend class Core::Singleton<SystemApi>;
    SystemApi() = default;
};

} // namespace MCP
