// The user's global hot keys and the program shortcuts added to the pets, as "|"-joined entries.
#include "core/ConfigManager.h"

namespace Core {

namespace {
const QString kHotkeyGroup = QStringLiteral("Hotkey");
const QString kHotkeyEnabled = QStringLiteral("Hotkey/Enabled");
const QString kCustomHotkeys = QStringLiteral("Hotkey/Custom");
const QString kHotkeyBindings = QStringLiteral("Hotkey/Bindings");
const QString kCustomApps = QStringLiteral("AppLauncher/Custom");
const QString kHiddenTools = QStringLiteral("AppLauncher/HiddenTools");
const QString kLastDir = QStringLiteral("AppLauncher/LastDir");

QString field(const QString& entry, int index)
{
    return entry.section(QLatin1Char('|'), index, index);
}
} // namespace

QString ConfigManager::hotkey(const QString& actionId) const
{
    return m_settings->value(kHotkeyGroup + QLatin1Char('/') + actionId).toString();
}

void ConfigManager::setHotkey(const QString& actionId, const QString& keyText)
{
    m_settings->setValue(kHotkeyGroup + QLatin1Char('/') + actionId, keyText);
}

bool ConfigManager::hotkeyEnabled() const
{
    return m_settings->value(kHotkeyEnabled, true).toBool();
}

void ConfigManager::setHotkeyEnabled(bool on)
{
    m_settings->setValue(kHotkeyEnabled, on);
}

QStringList ConfigManager::customHotkeys() const
{
    return m_settings->value(kCustomHotkeys).toStringList();
}

void ConfigManager::addCustomHotkey(const QString& command, const QString& keyText)
{
    const QString entry = keyText + QLatin1Char('|') + command;
    QStringList list = customHotkeys();
    if (!list.contains(entry))
        list.append(entry);
    m_settings->setValue(kCustomHotkeys, list);
}

void ConfigManager::removeCustomHotkey(const QString& command)
{
    QStringList kept;
    for (const QString& entry : customHotkeys()) {
        if (field(entry, 1) != command)
            kept.append(entry);
    }
    m_settings->setValue(kCustomHotkeys, kept);
}

QVariantMap ConfigManager::hotkeyBindings() const
{
    return m_settings->value(kHotkeyBindings).toMap();
}

void ConfigManager::setHotkeyBindings(const QVariantMap& bindings)
{
    m_settings->setValue(kHotkeyBindings, bindings);
}

void ConfigManager::clearHotkeys()
{
    m_settings->remove(kHotkeyGroup);
}

QStringList ConfigManager::customApps() const
{
    return m_settings->value(kCustomApps).toStringList();
}

void ConfigManager::addCustomApp(const QString& name, const QString& path)
{
    const QString n = name.trimmed(), p = path.trimmed();
    if (n.isEmpty() || p.isEmpty())
        return;
    // The name is the shortcut's identity: adding it again replaces the path and moves it last.
    QStringList list = customApps();
    for (int i = 0; i < list.size(); ++i) {
        if (field(list.at(i), 0).trimmed() == n) {
            list.removeAt(i);
            break;
        }
    }
    list.append(n + QLatin1Char('|') + p);
    m_settings->setValue(kCustomApps, list);
}

void ConfigManager::removeCustomApp(const QString& name)
{
    const QString n = name.trimmed();
    QStringList kept;
    for (const QString& entry : customApps()) {
        if (field(entry, 0).trimmed() != n)
            kept.append(entry);
    }
    m_settings->setValue(kCustomApps, kept);

    QStringList hidden = hiddenTools();
    if (hidden.removeAll(n) > 0)
        m_settings->setValue(kHiddenTools, hidden);
}

QStringList ConfigManager::hiddenTools() const
{
    return m_settings->value(kHiddenTools).toStringList();
}

void ConfigManager::setToolHidden(const QString& tool, bool hidden)
{
    const QString name = tool.trimmed();
    if (name.isEmpty())
        return;
    QStringList list = hiddenTools();
    if (hidden == list.contains(name))
        return;
    if (hidden)
        list.append(name);
    else
        list.removeOne(name);
    m_settings->setValue(kHiddenTools, list);
}

QString ConfigManager::appLauncherLastDir() const
{
    return m_settings->value(kLastDir).toString();
}

void ConfigManager::setAppLauncherLastDir(const QString& dir)
{
    m_settings->setValue(kLastDir, dir);
}

} // namespace Core
