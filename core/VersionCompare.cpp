#include "core/VersionCompare.h"

#include <QStringList>

bool compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const int n = qMax(left.size(), right.size());
    for (int i = 0; i < n; ++i) {
        const qlonglong x = left.value(i).toLongLong();
        const qlonglong y = right.value(i).toLongLong();
        if (x != y)
            return x < y;
    }
    return false;
}
