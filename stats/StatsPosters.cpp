#include "stats/StatsPosters.h"

#include "core/ClockJump.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"
#include "stats/StatsWording.h"

using Texts::text;

namespace {

QPair<QString, QString> row(const char* label, const QString& value)
{
    return {text(label), value};
}

QString counted(const char* pattern, qint64 n)
{
    return text(pattern).arg(n);
}

} // namespace

int daysTogether(const QDate& firstRun, const QDate& today)
{
    return firstRun.isValid() ? int(Core::ClockJump::sinceDay(firstRun, today).days) + 1 : 1;
}

PosterSpec todayPoster(const UsageToday& today)
{
    PosterSpec spec;
    spec.title = text(Texts::PosterTodayTitle);
    spec.bigValue = QString::number(today.totalKeys);
    spec.bigLabel = text(Texts::PosterTodayBig);
    spec.rows = {
        row(Texts::PosterCopy, QString::number(today.copy)),
        row(Texts::PosterPaste, QString::number(today.paste)),
        row(Texts::PosterCut, QString::number(today.cut)),
        row(Texts::PosterClick, QString::number(today.click)),
        row(Texts::PosterChars, counted(Texts::PosterCharsValue, today.charCount)),
        row(Texts::PosterActive, counted(Texts::StatsMinutes, today.activeSeconds / 60)),
    };
    if (today.nightKeys > 0)
        spec.footer = text(Texts::PosterNightFooter);
    else if (today.charCount >= 500)
        spec.footer = text(Texts::PosterCharsFooter);
    else
        spec.footer = text(Texts::PosterKeysFooter);
    return spec;
}

PosterSpec historyPoster(const UsageToday& today, const QList<UsageDay>& history, const QDate& date)
{
    const QDate weekStart = date.addDays(1 - date.dayOfWeek());
    const QDate lastWeekStart = weekStart.addDays(-7);
    const QDate lastWeekEnd = weekStart.addDays(-1);

    qint64 week = today.totalKeys;
    qint64 allKeys = today.totalKeys;
    qint64 allCopy = today.copy;
    qint64 lastWeek = 0;
    int best = today.totalKeys;
    QString bestLabel = text(Texts::StatsTodayLabel);
    for (const UsageDay& day : history) {
        allKeys += day.totalKeys;
        allCopy += day.copy;
        const QDate dayDate = QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd"));
        if (dayDate.isValid()) {
            if (dayDate >= weekStart && dayDate <= date)
                week += day.totalKeys;
            else if (dayDate >= lastWeekStart && dayDate <= lastWeekEnd)
                lastWeek += day.totalKeys;
        }
        if (day.totalKeys > best) {
            best = day.totalKeys;
            bestLabel = dayDate.isValid()
                            ? dayDate.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + weekdayName(dayDate.dayOfWeek())
                            : day.date;
        }
    }
    const int days = history.size() + 1;

    PosterSpec spec;
    spec.title = text(Texts::PosterHistoryTitle);
    spec.bigValue = QString::number(week);
    spec.bigLabel = text(Texts::PosterHistoryBig);
    spec.rows = {
        row(Texts::PosterVsLastWeek, lastWeek > 0 ? weekChangeText(week, lastWeek) : text(Texts::PosterFirstWeek)),
        row(Texts::PosterBestDay, bestLabel + QStringLiteral(" · ") + counted(Texts::StatsTimes, best)),
        row(Texts::PosterDaysKept, counted(Texts::StatsDayCount, days)),
        row(Texts::PosterAllKeys, counted(Texts::StatsTimes, allKeys)),
        row(Texts::PosterAllCopy, counted(Texts::StatsTimes, allCopy)),
    };
    spec.footer = counted(Texts::PosterHistoryFooter, days);
    return spec;
}

PosterSpec companionPoster(const CompanionFigures& figures)
{
    PosterSpec spec;
    spec.title = text(Texts::PosterCompanionTitle);
    spec.bigValue = QString::number(figures.daysTogether);
    spec.bigLabel = text(Texts::PosterCompanionBig);
    spec.rows = {
        row(Texts::PosterStreak, counted(Texts::StatsDayCount, figures.streak)),
        row(Texts::PosterActive, counted(Texts::StatsMinutes, figures.activeMinutes)),
        row(Texts::PosterChats, counted(Texts::StatsLines, figures.chats)),
        row(Texts::PosterReminders, counted(Texts::StatsTimes, figures.reminders)),
        row(Texts::PosterPoints, counted(Texts::StatsPoints, figures.points)),
    };
    if (figures.diaryStreak > 0)
        spec.rows.append(row(Texts::PosterDiaryStreak, QString::number(figures.diaryStreak)));
    else
        spec.rows.append(row(Texts::PosterInteraction, counted(Texts::StatsPoints, figures.interactionPoints)));
    spec.footer = figures.streak > 1 ? counted(Texts::PosterStreakFooter, figures.streak)
                                     : text(Texts::PosterCompanionFooter);
    return spec;
}
