#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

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
    QString setBrightness(int level);   // always "OK"

    QString setResolution(int width, int height);

    // Programs, folders, files, desktop actions, settings pages, network and Bluetooth.
    QString openFolder(const QString& path);   // "~" expanded; empty for a missing folder
    QString openApp(const QString& app);
    QString closeApp(const QString& app);
    QString createFile(const QString& path);   // never overwrites
    QString deleteFile(const QString& path);
    QString setSystemTime(const QString& time);
    QString takeScreenshot();
    QString openCamera();
    QString openMicrophoneSettings();
    QString openFirewall();
    QString openWindowsSettings();
    QString runCleanup();
    QString bluetoothOn();
    QString bluetoothOff();
    QString clearDesktop();
    QString showDesktop();
    QString arrangeDesktop();
    QString openEnvironmentVariables();
    QString openDiskManagement();
    QString openDisplaySettings();
    QString openUninstallPrograms();
    QString openDateTimeSettings();
    QString openPerformanceOptions();
    QString openSystemProperties();
    QString openScreenKeyboard();
    QString connectNetwork(const QString& ssid);
    QString disconnectNetwork();

private:
    friend class Core::Singleton<SystemApi>;
    SystemApi() = default;
};

} // namespace MCP
