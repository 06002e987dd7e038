#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The fixed data of the reminders: the festival calendar (fixed-date festivals and the usual dates
// of the 24 solar terms) and each reminder kind's title and lines.
namespace Core {

struct FestivalDay
{
    int month = 0;
    int day = 0;
    QString name;
    bool isFestival = false;   // false for a solar term
};

// Built once, in calendar order.
const QList<FestivalDay>& festivalTable();

// The first row on the date's month and day, solar terms included; empty when none.
QString festivalName(const QDate& date);

struct ReminderText
{
    QString title;
    QStringList messages;
};

// The title and lines of a reminder kind id; empty for an unknown id.
ReminderText reminderText(const QString& kindId);

// The lines sent when the user switches sick care off.
const QStringList& recoveryLines();

} // namespace Core
