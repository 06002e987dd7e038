#include "core/SettingsKey.h"

#include <QHash>
#include <QStringList>

namespace Core {

namespace {
QHash<const QSettings*, std::function<bool()>>& checkedSyncs()
{
    static QHash<const QSettings*, std::function<bool()>> syncs;
    return syncs;
}
} // namespace

bool syncSettingsFile(QSettings& settings)
{
    const auto check = checkedSyncs().constFind(&settings);
    if (check != checkedSyncs().constEnd())
        return (*check)();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void setSettingsFileSync(QSettings& settings, std::function<bool()> sync)
{
    if (sync)
        checkedSyncs().insert(&settings, std::move(sync));
    else
        checkedSyncs().remove(&settings);
}

bool appendIdOnce(QSettings& settings, const QString& key, const QString& id, int cap)
{
    QStringList list = settings.value(key).toStringList();
    if (list.contains(id))
        return false;
    list.append(id);
    while (cap > 0 && list.size() > cap)
        list.removeFirst();
    settings.setValue(key, list);
    return true;
}

} // namespace Core
