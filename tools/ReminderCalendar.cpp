#include "tools/ReminderCalendar.h"

#include "core/Texts.h"
#include "tools/ToolsTexts.h"

#include <QHash>

#include <iterator>

namespace Core {

namespace {

struct CalendarRow
{
    int month;
    int day;
    bool isFestival;
};

// In the order of Texts::FestivalNames.
constexpr CalendarRow Calendar[] = {
    {1, 1, true},    {1, 6, false},   {1, 20, false},  {2, 4, false},   {2, 14, true},   {2, 19, false},
    {3, 5, false},   {3, 8, true},    {3, 20, false},  {4, 5, false},   {4, 20, false},  {5, 1, true},
    {5, 5, false},   {5, 21, false},  {6, 1, true},    {6, 6, false},   {6, 21, false},  {7, 7, false},
    {7, 23, false},  {8, 8, false},   {8, 23, false},  {9, 8, false},   {9, 10, true},   {9, 23, false},
    {10, 1, true},   {10, 8, false},  {10, 23, false}, {11, 7, false},  {11, 22, false}, {12, 7, false},
    {12, 22, false}, {12, 24, true},  {12, 25, true},
};
static_assert(std::size(Calendar) == std::size(Texts::FestivalNames), "one name per calendar row");

template <std::size_t N>
QStringList lines(const char* const (&texts)[N])
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

template <std::size_t N>
ReminderText text(const char* title, const char* const (&texts)[N])
{
    return {QString::fromUtf8(title), lines(texts)};
}

} // namespace

const QList<FestivalDay>& festivalTable()
{
    static const QList<FestivalDay> table = [] {
        QList<FestivalDay> rows;
        for (std::size_t i = 0; i < std::size(Calendar); ++i)
            rows.append({Calendar[i].month, Calendar[i].day, QString::fromUtf8(Texts::FestivalNames[i]),
                         Calendar[i].isFestival});
        return rows;
    }();
    return table;
}

QString festivalName(const QDate& date)
{
    for (const FestivalDay& row : festivalTable()) {
        if (row.month == date.month() && row.day == date.day())
            return row.name;
    }
    return {};
}

ReminderText reminderText(const QString& kindId)
{
    static const QHash<QString, ReminderText> texts{
        {QStringLiteral("Sleep"), text(Texts::ReminderSleepTitle, Texts::ReminderSleepLines)},
        {QStringLiteral("Sedentary"), text(Texts::ReminderSedentaryTitle, Texts::ReminderSedentaryLines)},
        {QStringLiteral("DrinkWater"), text(Texts::ReminderDrinkWaterTitle, Texts::ReminderDrinkWaterLines)},
        {QStringLiteral("EyeCare"), text(Texts::ReminderEyeCareTitle, Texts::ReminderEyeCareLines)},
        {QStringLiteral("EndOfWork"), text(Texts::ReminderEndOfWorkTitle, Texts::ReminderEndOfWorkLines)},
        {QStringLiteral("Birthday"), text(Texts::ReminderBirthdayTitle, Texts::ReminderBirthdayLines)},
        {QStringLiteral("Holiday"), text(Texts::ReminderHolidayTitle, Texts::ReminderHolidayLines)},
        {QStringLiteral("Anniversary"), text(Texts::ReminderAnniversaryTitle, Texts::ReminderAnniversaryLines)},
        {QStringLiteral("Treatment"), text(Texts::ReminderTreatmentTitle, Texts::ReminderTreatmentLines)},
        {QStringLiteral("TreatmentCheckIn"), text(Texts::ReminderCheckInTitle, Texts::ReminderCheckInLines)},
    };
    return texts.value(kindId);
}

const QStringList& recoveryLines()
{
    static const QStringList list = lines(Texts::RecoveryLines);
    return list;
}

} // namespace Core
