#include "core/ConfigManager.h"

#include "core/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Core {

ConfigManager* ConfigManager::instance()
{
    return Singleton<ConfigManager>::resettable();
}

void ConfigManager::resetInstance()
{
    Singleton<ConfigManager>::reset();
}

ConfigManager::ConfigManager(QObject* parent)
    : QObject(parent)
{
    m_configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(m_configDir);
    const QString file = m_configDir + QStringLiteral("/mossbell.ini");
    const bool existed = QFileInfo::exists(file);
    m_settings = new QSettings(file, QSettings::IniFormat);
    if (!m_settings->contains(QStringLiteral("Meta/PriorInstall")))
        m_settings->setValue(QStringLiteral("Meta/PriorInstall"), existed);
    runConstructionSteps();
}

ConfigManager::~ConfigManager()
{
    writeDownloaded();
    writeFavorites();
    delete m_settings;
}

QString ConfigManager::dataDir() const
{
    const QString dir = m_configDir + QStringLiteral("/mossbell");
    QDir().mkpath(dir);
    return dir;
}

bool ConfigManager::save()
{
    m_settings->sync();
    writeDownloaded();
    writeFavorites();
    return true;
}

bool ConfigManager::isFreshInstall() const
{
    return !m_settings->value(QStringLiteral("Meta/PriorInstall"), true).toBool();
}

bool ConfigManager::holdsToday(const QString& dateKey) const
{
    return m_settings->value(dateKey).toDate() == Clock::today();
}

void ConfigManager::startDayIfNew(const QString& dateKey, const QString& countKey, const QVariant& empty)
{
    if (holdsToday(dateKey))
        return;
    m_settings->setValue(dateKey, Clock::today());
    m_settings->setValue(countKey, empty);
}

int ConfigManager::dailyCount(const QString& countKey, const QString& dateKey) const
{
    return holdsToday(dateKey) ? m_settings->value(countKey, 0).toInt() : 0;
}

int ConfigManager::addDailyCount(const QString& countKey, const QString& dateKey, int delta)
{
    startDayIfNew(dateKey, countKey);
    const int count = m_settings->value(countKey, 0).toInt() + delta;
    m_settings->setValue(countKey, count);
    return count;
}

QString ConfigManager::countListId(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.left(eq);
}

int ConfigManager::countListValue(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        return 0;
    const int second = entry.indexOf(QLatin1Char('='), eq + 1);
    return entry.mid(eq + 1, second < 0 ? -1 : second - eq - 1).toInt();
}

QString ConfigManager::countListEntry(const QString& id, int count)
{
    return id + QLatin1Char('=') + QString::number(count);
}

int ConfigManager::countListIndex(const QStringList& list, const QString& id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (countListId(list.at(i)) == id)
            return i;
    }
    return -1;
}

void ConfigManager::appendCappedId(const QString& key, const QString& id, int cap)
{
    QStringList list = m_settings->value(key).toStringList();
    if (list.contains(id))
        return;
    list.append(id);
    while (list.size() > cap)
        list.removeFirst();
    m_settings->setValue(key, list);
}

} // namespace Core
