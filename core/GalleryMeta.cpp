#include "core/GalleryMeta.h"

#include "core/Clock.h"

#include <QStringList>

namespace Core {

QString GalleryMeta::toEntry() const
{
    return QStringList{id, QString::number(state), QString::number(quarter), acquiredOn.toString(Qt::ISODate),
                       expiresOn.toString(Qt::ISODate)}
        .join(QLatin1Char('|'));
}

bool GalleryMeta::fromEntry(const QString& entry, GalleryMeta* out)
{
    const QStringList fields = entry.split(QLatin1Char('|'));
    if (fields.size() < 5)
        return false;
    out->id = fields.at(0);
    out->state = fields.at(1).toInt();
    out->quarter = fields.at(2).toInt();
    out->acquiredOn = QDate::fromString(fields.at(3), Qt::ISODate);
    out->expiresOn = QDate::fromString(fields.at(4), Qt::ISODate);
    return true;
}

int currentQuarterCode()
{
    const QDate today = Clock::today();
    return today.year() * 10 + (today.month() - 1) / 3 + 1;
}

bool isQuarterCode(int code)
{
    const int quarter = code % 10;
    const int year = code / 10;
    return quarter >= 1 && quarter <= 4 && year >= 1000 && year <= 9999;
}

QDate quarterEndDate(int code)
{
    const int quarter = code % 10;
    if (quarter < 1 || quarter > 4)
        return {};
    return QDate(code / 10, 3 * quarter - 2, 1).addMonths(3).addDays(-1);
}

} // namespace Core
