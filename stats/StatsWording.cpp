#include "stats/StatsWording.h"

#include "stats/StatsTexts.h"

#include <QStringList>

using Texts::text;

QString keyName(int virtualKey)
{
    if ((virtualKey >= 65 && virtualKey <= 90) || (virtualKey >= 48 && virtualKey <= 57))
        return QString(QChar(virtualKey));
    switch (virtualKey) {
    case 13: return QStringLiteral("Enter");
    case 8: return QStringLiteral("Back");
    case 9: return QStringLiteral("Tab");
    case 32: return QStringLiteral("Space");
    case 16: return QStringLiteral("Shift");
    case 17: return QStringLiteral("Ctrl");
    case 18: return QStringLiteral("Alt");
    case 46: return QStringLiteral("Del");
    default: return QStringLiteral("Key");
    }
}

QString weekdayName(int dayOfWeek)
{
    const QStringList names = text(Texts::StatsWeekdays).split(QLatin1Char(','));
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names.at(dayOfWeek - 1) : QString();
}

QString topKeyRemark(int virtualKey)
{
    switch (virtualKey) {
    case 8: return text(Texts::StatsTopBackspace);
    case 13: return text(Texts::StatsTopEnter);
    case 16: return text(Texts::StatsTopShift);
    case 17: return text(Texts::StatsTopCtrl);
    case 32: return text(Texts::StatsTopSpace);
    case 69: return text(Texts::StatsTopE);
    case 87: return text(Texts::StatsTopW);
    default: break;
    }
    if (virtualKey >= 65 && virtualKey <= 90)
        return text(Texts::StatsTopLetter).arg(QChar(virtualKey));
    return text(Texts::StatsTopOther);
}

QString weekChangeText(qint64 thisWeek, qint64 lastWeek)
{
    if (lastWeek <= 0)
        return {};
    const qint64 pct = (thisWeek - lastWeek) * 100 / lastWeek;
    return text(Texts::StatsWeekChange).arg(pct < 0 ? QStringLiteral("▼") : QStringLiteral("▲")).arg(qAbs(pct));
}

QString weekCompareText(qint64 thisWeek, qint64 lastWeek)
{
    if (lastWeek <= 0)
        return text(Texts::StatsFirstWeek);
    return text(Texts::StatsWeekCompare).arg(weekChangeText(thisWeek, lastWeek));
}
