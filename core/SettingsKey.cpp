#include "core/SettingsKey.h"

#include <QStringList>

namespace Core {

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
