#include "command/HotkeyManager.h"

#include "core/Logger.h"

HotkeyManager* HotkeyManager::instance()
{
    static HotkeyManager* manager = new HotkeyManager;
    return manager;
}

void HotkeyManager::registerAll()
{
    logInfo(QStringLiteral("Hotkey"), QStringLiteral("registerAll: 0 bindings"));
}

bool HotkeyManager::nativeEventFilter(const QByteArray&, void*, long*)
{
    return false;
}
