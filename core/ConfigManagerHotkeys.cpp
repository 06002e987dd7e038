// The user's global hot keys and the program shortcuts added to the pets, as "|"-joined entries.
#include "core/ConfigManager.h"

namespace Core {

namespace {
QString field(const QString& entry, int index)
{
    return entry.section(QLatin1Char('|'), index, index);
}

QString hotkeyKey(const QString& actionId)
{
    return QLatin1String(Keys::hotkeyGroup) + QLatin1Char('/') + actionId;
}
} // namespace

QString ConfigManager::hotkey(const QString& actionId) const
{
    return m_settings->value(hotkeyKey(actionId)).toString();
}

void ConfigManager::setHotkey(const QString& actionId, const QString& keyText)
{
    m_settings->setValue(hotkeyKey(actionId), keyText);
}

bool ConfigManager::addCustomHotkey(const QString& command, const QString& keyText)
{
    const QString entry = keyText + QLatin1Char('|') + command;
    QStringList list = read(Keys::customHotkeys);
    const bool added = !list.contains(entry);
    if (added)
        list.append(entry);
    write(Keys::customHotkeys, list);
    return added;
}

void ConfigManager::removeCustomHotkeyEntry(const QString& command, const QString& keyText)
{
    QStringList list = read(Keys::customHotkeys);
    if (list.removeAll(keyText + QLatin1Char('|') + command) > 0)
        write(Keys::customHotkeys, list);
}

void ConfigManager::removeCustomHotkey(const QString& command)
{
    QStringList kept;
    for (const QString& entry : read(Keys::customHotkeys)) {
        if (field(entry, 1) != command)
            kept.append(entry);
    }
    write(Keys::customHotkeys, kept);
}

void ConfigManager::clearHotkeys()
{
    m_settings->remove(QLatin1String(Keys::hotkeyGroup));
}

void ConfigManager::addCustomApp(const QString& name, const QString& path)
{
    const QString n = name.trimmed(), p = path.trimmed();
    if (n.isEmpty() || p.isEmpty())
        return;
    // The name is the shortcut's identity: adding it again replaces the path and moves it last.
    QStringList list = read(Keys::customApps);
    for (int i = 0; i < list.size(); ++i) {
        if (field(list.at(i), 0).trimmed() == n) {
            list.removeAt(i);
            break;
        }
    }
    list.append(n + QLatin1Char('|') + p);
    write(Keys::customApps, list);
}

void ConfigManager::removeCustomApp(const QString& name)
{
    const QString n = name.trimmed();
    QStringList kept;
    for (const QString& entry : read(Keys::customApps)) {
        if (field(entry, 0).trimmed() != n)
            kept.append(entry);
    }
    write(Keys::customApps, kept);

    QStringList hidden = read(Keys::hiddenTools);
    if (hidden.removeAll(n) > 0)
        write(Keys::hiddenTools, hidden);
}

void ConfigManager::setToolHidden(const QString& tool, bool hidden)
{
    const QString name = tool.trimmed();
    if (name.isEmpty())
        return;
    QStringList list = read(Keys::hiddenTools);
    if (hidden == list.contains(name))
        return;
    if (hidden)
        list.append(name);
    else
        list.removeOne(name);
    write(Keys::hiddenTools, list);
}

} // namespace Core
