#include "tools/TaskStore.h"

#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"

#include <QFileInfo>

bool TaskStore::taskTickBusy = false;

namespace {
QDateTime fileTime(const QString& path)
{
    return QFileInfo(path).lastModified();
}
} // namespace

QString TaskStore::filePath()
{
    const QString forced = Env::text(Env::TaskSpike);
    if (!forced.isEmpty())
        return forced;
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/tasks.json");
}

void TaskStore::load()
{
    const QString path = filePath();
    TimedTasks::LoadResult loaded = TimedTasks::load(path);
    m_tasks = std::move(loaded.tasks);
    m_unsaved = false;
    if (loaded.read)
        m_fileTime = fileTime(path);
}

bool TaskStore::reloadIfChanged()
{
    const QDateTime stamp = fileTime(filePath());
    if (!stamp.isValid() || stamp == m_fileTime)
        return false;
    logInfo(LogCategory::Timer, QStringLiteral("tasks.json changed outside, reloading"));
    load();
    return true;
}

void TaskStore::save()
{
    const QString path = filePath();
    m_unsaved = !TimedTasks::save(path, m_tasks);
    m_fileTime = fileTime(path);
}

int TaskStore::indexOf(const QString& id) const
{
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].id == id)
            return i;
    }
    return -1;
}
