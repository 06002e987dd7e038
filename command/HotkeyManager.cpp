#include "command/HotkeyManager.h"

#include "core/Logger.h"

HotkeyManager* HotkeyManager::instance()
{
    return Core::Singleton<HotkeyManager>::lasting();
}

void HotkeyManager::registerAll()
{
    logInfo(LogCategory::Hotkey, QStringLiteral("registerAll: 0 bindings"));
}

// No binding is registered, so no command has a hot key.
QString HotkeyManager::shortcutTextForCommand(const QString&)
{
    return QString();
}

bool HotkeyManager::nativeEventFilter(const QByteArray&, void*, long*)
{
    return false;
}
