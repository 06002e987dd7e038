#include "command/HotkeyManager.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/GlobalHotkeys.h"

#include <QDebug>
#include <QStringList>

namespace {
constexpr int FirstId = 0x1000;
constexpr unsigned CtrlAlt = Platform::Hotkeys::Control | Platform::Hotkeys::Alt;
const QString CustomPrefix = QStringLiteral("custom_");

QList<HotkeyBinding> defaultBindings()
{
    return {
        {CtrlAlt, 67, QString(), QStringLiteral("show_input")},
        {CtrlAlt, 90, QStringLiteral("toggle_visible"), QStringLiteral("toggle_visible")},
        {CtrlAlt, 82, QStringLiteral("reposition"), QStringLiteral("reposition")},
        {CtrlAlt, 49, QStringLiteral("打开计算器"), QStringLiteral("calc")},
        {CtrlAlt, 50, QStringLiteral("打开记事本"), QStringLiteral("notepad")},
        {CtrlAlt, 51, QStringLiteral("截图"), QStringLiteral("screenshot")},
        {CtrlAlt, 38, QStringLiteral("音量增加"), QStringLiteral("volume_up")},
        {CtrlAlt, 40, QStringLiteral("音量减少"), QStringLiteral("volume_down")},
        {CtrlAlt, 77, QStringLiteral("静音"), QStringLiteral("mute")},
        {CtrlAlt, 76, QStringLiteral("锁屏"), QStringLiteral("lock")},
    };
}

QString keyText(unsigned modifiers, unsigned vk)
{
    return QStringLiteral("%1,%2").arg(modifiers).arg(vk);
}

QString customCommand(const QString& entry)
{
    return entry.section(QLatin1Char('|'), 1, 1);
}
} // namespace

HotkeyManager* HotkeyManager::instance()
{
    return Core::Singleton<HotkeyManager>::lasting();
}

QList<HotkeyBinding> HotkeyManager::buildBindings()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    QList<HotkeyBinding> list = defaultBindings();
    for (HotkeyBinding& b : list) {
        const QString stored = config->hotkey(b.id);
        if (!stored.isEmpty())
            parseBinding(stored, &b.modifiers, &b.vk);
    }
    for (const QString& entry : config->read(Core::Keys::customHotkeys)) {
        HotkeyBinding b;
        b.command = customCommand(entry);
        if (b.command.isEmpty() || !parseBinding(entry.section(QLatin1Char('|'), 0, 0), &b.modifiers, &b.vk))
            continue;
        b.id = CustomPrefix + b.command;
        list.append(b);
    }
    return list;
}

bool HotkeyManager::parseBinding(const QString& text, unsigned* modifiers, unsigned* vk)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool modsOk = false, vkOk = false;
    const unsigned m = parts.at(0).trimmed().toUInt(&modsOk);
    const unsigned k = parts.at(1).trimmed().toUInt(&vkOk);
    if (!modsOk || !vkOk)
        return false;
    *modifiers = m;
    *vk = k;
    return true;
}

bool HotkeyManager::registerAll()
{
    if (m_registered)
        unregisterAll();
    m_bindings = buildBindings();
    m_hotkeyIds.clear();
    if (!Core::ConfigManager::instance()->read(Core::Keys::hotkeyEnabled)) {
        logInfo(LogCategory::Hotkey, QStringLiteral("hot keys turned off in the settings: none registered"));
        m_registered = true;
        return true;
    }
    for (int i = 0; i < m_bindings.size(); ++i) {
        const HotkeyBinding& b = m_bindings.at(i);
        const bool ok = Platform::Hotkeys::grab(FirstId + i, b.modifiers, b.vk);
        logInfo(LogCategory::Hotkey, QStringLiteral("register idx=%1 id=%2 vk=0x%3 ok=%4")
                                         .arg(i)
                                         .arg(b.id)
                                         .arg(b.vk, 0, 16)
                                         .arg(ok ? 1 : 0));
        if (ok)
            m_hotkeyIds.insert(FirstId + i, i);
        else
            qWarning() << "Failed to register hotkey at index" << i << b.id;
    }
    m_registered = true;
    return true;
}

void HotkeyManager::unregisterAll()
{
    for (int i = 0; i < m_bindings.size(); ++i) {
        Platform::Hotkeys::ungrab(FirstId + i);
        m_hotkeyIds.remove(FirstId + i);
    }
    m_bindings.clear();
    m_hotkeyIds.clear();
    m_registered = false;
}

bool HotkeyManager::isRegistered(int index) const
{
    return index >= 0 && m_hotkeyIds.contains(FirstId + index);
}

bool HotkeyManager::failedToRegister(const QString& id) const
{
    if (!m_registered || !Core::ConfigManager::instance()->read(Core::Keys::hotkeyEnabled))
        return false;
    for (int i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i).id == id)
            return !isRegistered(i);
    }
    return false;
}

bool HotkeyManager::setBinding(const QString& id, unsigned modifiers, unsigned vk)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString previous = config->hotkey(id);
    config->setHotkey(id, keyText(modifiers, vk));
    unregisterAll();
    registerAll();
    for (int i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i).id == id && isRegistered(i))
            return true;
    }
    // A refused combination must not cost the user the one that worked.
    config->setHotkey(id, previous);
    registerAll();
    return false;
}

bool HotkeyManager::resetBinding(const QString& id)
{
    Core::ConfigManager::instance()->setHotkey(id, QString());
    unregisterAll();
    registerAll();
    for (int i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i).id == id)
            return isRegistered(i);
    }
    return false;
}

bool HotkeyManager::setCustomBinding(const QString& command, unsigned modifiers, unsigned vk)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString keys = keyText(modifiers, vk);
    const bool added = config->addCustomHotkey(command, keys);
    unregisterAll();
    registerAll();
    for (int i = 0; i < m_bindings.size(); ++i) {
        const HotkeyBinding& b = m_bindings.at(i);
        if (b.command != command || !b.id.startsWith(CustomPrefix))
            continue;
        if (isRegistered(i))
            return true;
        // Only the entry this call added goes again; one the user had before stays.
        if (added) {
            config->removeCustomHotkeyEntry(command, keys);
            registerAll();
        }
        return false;
    }
    return false;
}

bool HotkeyManager::removeCustomBinding(const QString& command)
{
    Core::ConfigManager::instance()->removeCustomHotkey(command);
    unregisterAll();
    registerAll();
    return true;
}

bool HotkeyManager::restoreDefaults()
{
    Core::ConfigManager::instance()->clearHotkeys();
    unregisterAll();
    registerAll();
    return true;
}

QString HotkeyManager::formatHotkey(unsigned modifiers, unsigned vk)
{
    QStringList parts;
    if (modifiers & Platform::Hotkeys::Control)
        parts << QStringLiteral("Ctrl");
    if (modifiers & Platform::Hotkeys::Alt)
        parts << QStringLiteral("Alt");
    if (modifiers & Platform::Hotkeys::Shift)
        parts << QStringLiteral("Shift");
    QString key;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = QChar(vk);
    else if (vk >= 112 && vk <= 135)
        key = QStringLiteral("F%1").arg(vk - 111);
    else {
        switch (vk) {
        case 38: key = QStringLiteral("Up"); break;
        case 40: key = QStringLiteral("Down"); break;
        case 37: key = QStringLiteral("Left"); break;
        case 39: key = QStringLiteral("Right"); break;
        case 32: key = QStringLiteral("Space"); break;
        case 13: key = QStringLiteral("Enter"); break;
        case 9: key = QStringLiteral("Tab"); break;
        case 27: key = QStringLiteral("Esc"); break;
        default: key = QStringLiteral("Key%1").arg(vk); break;
        }
    }
    parts << key;
    return parts.join(QLatin1Char('+'));
}

QString HotkeyManager::bindingDisplayText(const QString& text)
{
    unsigned modifiers = 0, vk = 0;
    return parseBinding(text, &modifiers, &vk) ? formatHotkey(modifiers, vk) : QString();
}

QString HotkeyManager::shortcutTextForCommand(const QString& id)
{
    for (const HotkeyBinding& b : buildBindings()) {
        if (b.id == id)
            return formatHotkey(b.modifiers, b.vk);
    }
    return QString();
}

bool HotkeyManager::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    const int id = Platform::Hotkeys::pressedId(eventType, message);
    if (id < 0)
        return false;
    const auto it = m_hotkeyIds.constFind(id);
    if (it == m_hotkeyIds.constEnd() || *it < 0 || *it >= m_bindings.size())
        return false;
    emit hotkeyTriggered(m_bindings.at(*it).command);
    return true;
}
