#include "app/ConfigManager.h"

namespace Core {

QString ConfigManager::currentCharacter() const
{
    return m_settings ? m_settings->value(QStringLiteral("Character/Current"), QStringLiteral("swordsman")).toString()
                      : QStringLiteral("swordsman");
}

void ConfigManager::setCurrentCharacter(const QString& id)
{
    if (m_settings)
        m_settings->setValue(QStringLiteral("Character/Current"), id);
}

int ConfigManager::characterSize() const
{
    return m_settings ? m_settings->value(QStringLiteral("Character/Size"), 100).toInt() : 100;
}

QString ConfigManager::petName() const
{
    return m_settings ? m_settings->value(QStringLiteral("Character/Name")).toString() : QString();
}

bool ConfigManager::deleteShredEffect() const
{
    return m_settings && m_settings->value(QStringLiteral("Effects/DeleteShred"), false).toBool();
}

} // namespace Core
