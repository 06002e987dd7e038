// The keys the application core reads itself: server address, offline switch, ignored update, hang limit.
#include "core/Version.h"
#include "core/ConfigManager.h"

namespace Core {

QString ConfigManager::storedServerBaseUrl() const
{
    return m_settings->value(QStringLiteral("Server/BaseUrl")).toString();
}

void ConfigManager::setStoredServerBaseUrl(const QString& url)
{
    m_settings->setValue(QStringLiteral("Server/BaseUrl"), url);
}

bool ConfigManager::serverMockMode() const
{
    return m_settings->value(QStringLiteral("Server/MockMode"), false).toBool();
}

void ConfigManager::setServerMockMode(bool on)
{
    m_settings->setValue(QStringLiteral("Server/MockMode"), on);
}

QString ConfigManager::ignoredUpdateVersion() const
{
    return m_settings->value(QStringLiteral("Update/IgnoredVersion")).toString();
}

void ConfigManager::setIgnoredUpdateVersion(const QString& version)
{
    m_settings->setValue(QStringLiteral("Update/IgnoredVersion"), version);
}

int ConfigManager::hangSeconds() const
{
    return m_settings->value(QStringLiteral("Debug/HangSeconds"), 30).toInt();
}

void ConfigManager::setHangSeconds(int seconds)
{
    m_settings->setValue(QStringLiteral("Debug/HangSeconds"), seconds);
}

QString ConfigManager::appVersion()
{
    return QString::fromLatin1(ClientVersion);
}

} // namespace Core
