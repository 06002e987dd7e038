#include "core/CountList.h"

namespace Core::CountList {

QString id(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.left(eq);
}

int value(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        return 0;
    const int second = entry.indexOf(QLatin1Char('='), eq + 1);
    return entry.mid(eq + 1, second < 0 ? -1 : second - eq - 1).toInt();
}

QString entry(const QString& id, int count)
{
    return id + QLatin1Char('=') + QString::number(count);
}

int indexOf(const QStringList& list, const QString& id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (CountList::id(list.at(i)) == id)
            return i;
    }
    return -1;
}

int countOf(const QStringList& list, const QString& id)
{
    const int index = indexOf(list, id);
    return index < 0 ? 0 : value(list.at(index));
}

} // namespace Core::CountList
