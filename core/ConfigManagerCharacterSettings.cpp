// Which character stands on the desktop, how it behaves and sounds.
#include "core/ConfigManager.h"

namespace Core {

namespace {
int clampedMode(int mode)
{
    return qBound(0, mode, 2);
}
} // namespace

QString ConfigManager::currentCharacter() const
{
    return m_settings->value(QStringLiteral("Character/Current"), QStringLiteral("swordsman")).toString();
}

void ConfigManager::setCurrentCharacter(const QString& id)
{
    m_settings->setValue(QStringLiteral("Character/Current"), id);
}

QString ConfigManager::petName() const
{
    return m_settings->value(QStringLiteral("Character/Name")).toString();
}

void ConfigManager::setPetName(const QString& name)
{
    m_settings->setValue(QStringLiteral("Character/Name"), name);
    emit petNameChanged(name);
}

int ConfigManager::characterSize() const
{
    return m_settings->value(QStringLiteral("Character/Size"), 100).toInt();
}

void ConfigManager::setCharacterSize(int percent)
{
    m_settings->setValue(QStringLiteral("Character/Size"), percent);
    emit characterSizeChanged(percent);
}

int ConfigManager::homeMode() const
{
    return clampedMode(m_settings->value(QStringLiteral("Character/HomeMode"), 2).toInt());
}

void ConfigManager::setHomeMode(int mode)
{
    m_settings->setValue(QStringLiteral("Character/HomeMode"), clampedMode(mode));
}

int ConfigManager::idleWalkMode() const
{
    return clampedMode(m_settings->value(QStringLiteral("Character/IdleWalkMode"), 2).toInt());
}

void ConfigManager::setIdleWalkMode(int mode)
{
    m_settings->setValue(QStringLiteral("Character/IdleWalkMode"), clampedMode(mode));
}

bool ConfigManager::autoHideOnFullscreen() const
{
    return m_settings->value(QStringLiteral("Display/AutoHideOnFullscreen"), false).toBool();
}

void ConfigManager::setAutoHideOnFullscreen(bool on)
{
    m_settings->setValue(QStringLiteral("Display/AutoHideOnFullscreen"), on);
}

bool ConfigManager::audioEnabled() const
{
    return m_settings->value(QStringLiteral("Audio/Enabled"), true).toBool();
}

void ConfigManager::setAudioEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("Audio/Enabled"), on);
}

int ConfigManager::audioVolume() const
{
    return m_settings->value(QStringLiteral("Audio/Volume"), 80).toInt();
}

void ConfigManager::setAudioVolume(int volume)
{
    m_settings->setValue(QStringLiteral("Audio/Volume"), volume);
}

bool ConfigManager::deleteShredEffect() const
{
    return m_settings->value(QStringLiteral("Effects/DeleteShred"), false).toBool();
}

void ConfigManager::setDeleteShredEffect(bool on)
{
    m_settings->setValue(QStringLiteral("Effects/DeleteShred"), on);
}

} // namespace Core
