// The reminder switches, the per-reminder keys addressed by the reminder's id, and sick care.
// Values only: scheduling belongs to the reminder scheduler, which passes its own defaults.
#include "core/ConfigManager.h"

#include "core/Texts.h"

namespace Core {

namespace {
QString itemKey(const QString& id, const char* name)
{
    return QStringLiteral("Reminder/") + id + QLatin1Char('/') + QLatin1String(name);
}
} // namespace

bool ConfigManager::reminderEnabled() const
{
    return m_settings->value(QStringLiteral("Reminder/Enabled"), true).toBool();
}

void ConfigManager::setReminderEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("Reminder/Enabled"), on);
}

bool ConfigManager::reminderAllowInFullscreen() const
{
    return m_settings->value(QStringLiteral("Reminder/AllowInFullscreen"), false).toBool();
}

void ConfigManager::setReminderAllowInFullscreen(bool on)
{
    m_settings->setValue(QStringLiteral("Reminder/AllowInFullscreen"), on);
}

int ConfigManager::reminderScenario() const
{
    return m_settings->value(QStringLiteral("Reminder/Scenario"), 0).toInt();
}

void ConfigManager::setReminderScenario(int scenario)
{
    m_settings->setValue(QStringLiteral("Reminder/Scenario"), scenario);
}

bool ConfigManager::reminderSoundEnabled() const
{
    return m_settings->value(QStringLiteral("Reminder/SoundEnabled"), false).toBool();
}

void ConfigManager::setReminderSoundEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("Reminder/SoundEnabled"), on);
}

QString ConfigManager::reminderSoundFile() const
{
    return m_settings->value(QStringLiteral("Reminder/SoundFile")).toString();
}

void ConfigManager::setReminderSoundFile(const QString& path)
{
    m_settings->setValue(QStringLiteral("Reminder/SoundFile"), path);
}

bool ConfigManager::reminderItemEnabled(const QString& id, bool defaultValue) const
{
    return m_settings->value(itemKey(id, "Enabled"), defaultValue).toBool();
}

void ConfigManager::setReminderItemEnabled(const QString& id, bool on)
{
    m_settings->setValue(itemKey(id, "Enabled"), on);
}

int ConfigManager::reminderPreset(const QString& id, int defaultValue) const
{
    return m_settings->value(itemKey(id, "Preset"), defaultValue).toInt();
}

void ConfigManager::setReminderPreset(const QString& id, int preset)
{
    m_settings->setValue(itemKey(id, "Preset"), preset);
}

int ConfigManager::reminderStartHour(const QString& id, int defaultValue) const
{
    return m_settings->value(itemKey(id, "StartHour"), defaultValue).toInt();
}

void ConfigManager::setReminderStartHour(const QString& id, int hour)
{
    m_settings->setValue(itemKey(id, "StartHour"), hour);
}

int ConfigManager::reminderEndHour(const QString& id, int defaultValue) const
{
    return m_settings->value(itemKey(id, "EndHour"), defaultValue).toInt();
}

void ConfigManager::setReminderEndHour(const QString& id, int hour)
{
    m_settings->setValue(itemKey(id, "EndHour"), hour);
}

QTime ConfigManager::reminderFireTime(const QString& id, const QTime& defaultValue) const
{
    return m_settings->value(itemKey(id, "FireTime"), defaultValue).toTime();
}

void ConfigManager::setReminderFireTime(const QString& id, const QTime& time)
{
    m_settings->setValue(itemKey(id, "FireTime"), time);
}

QDate ConfigManager::reminderDate(const QString& id, const QDate& defaultValue) const
{
    return m_settings->value(itemKey(id, "Date"), defaultValue).toDate();
}

void ConfigManager::setReminderDate(const QString& id, const QDate& date)
{
    m_settings->setValue(itemKey(id, "Date"), date);
}

bool ConfigManager::sickCareEnabled() const
{
    return m_settings->value(QStringLiteral("SickCare/Enabled"), false).toBool();
}

void ConfigManager::setSickCareEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("SickCare/Enabled"), on);
}

QString ConfigManager::sickCareAction() const
{
    return m_settings->value(QStringLiteral("SickCare/Action"), QString::fromUtf8(Texts::SickCareDefaultAction))
        .toString();
}

void ConfigManager::setSickCareAction(const QString& action)
{
    m_settings->setValue(QStringLiteral("SickCare/Action"), action);
}

QStringList ConfigManager::sickCareTimes() const
{
    return m_settings->value(QStringLiteral("SickCare/Times")).toStringList();
}

void ConfigManager::setSickCareTimes(const QStringList& times)
{
    m_settings->setValue(QStringLiteral("SickCare/Times"), times);
}

QTime ConfigManager::sickCareCheckTime() const
{
    return m_settings->value(QStringLiteral("SickCare/CheckTime"), QTime(20, 0)).toTime();
}

void ConfigManager::setSickCareCheckTime(const QTime& time)
{
    m_settings->setValue(QStringLiteral("SickCare/CheckTime"), time);
}

} // namespace Core
