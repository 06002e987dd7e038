#pragma once

#include <QDate>
#include <QString>

namespace Core {

// The record of one gallery picture: its state, its season quarter and its dates.
struct GalleryMeta
{
    QString id;
    int state = 0;        // 1 unlocked, 2 its season has passed
    int quarter = 0;      // year * 10 + quarter number 1..4
    QDate acquiredOn;
    QDate expiresOn;      // last day of the picture's season

    // "id|state|quarter|acquired|expires"; an invalid date is an empty field.
    QString toEntry() const;
    // False for an entry of fewer than five fields.
    static bool fromEntry(const QString& entry, GalleryMeta* out);
};

int currentQuarterCode();
// Whether `code` names a quarter: a four-digit year times 10 plus its quarter number 1..4.
bool isQuarterCode(int code);
// The last day of the quarter of `code`; invalid when its last digit is not 1..4.
QDate quarterEndDate(int code);

} // namespace Core
