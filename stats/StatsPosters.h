#pragma once

#include "stats/UsageStats.h"
#include "ui/SharePoster.h"

#include <QDate>
#include <QList>

// What the statistics share posters show, from the figures at the moment of the share.

// The companion page's figures the companion poster shows.
struct CompanionFigures
{
    int daysTogether = 1;
    int streak = 0;
    int activeMinutes = 0;
    int chats = 0;
    int reminders = 0;
    int points = 0;
    int diaryStreak = 0;
    int interactionPoints = 0;
};

// Days from the first run to `today`, counting both; 1 without a valid first-run date or with one
// ahead of today.
int daysTogether(const QDate& firstRun, const QDate& today);

PosterSpec todayPoster(const UsageToday& today);
// `history` newest first, as the usage recorder keeps it.
PosterSpec historyPoster(const UsageToday& today, const QList<UsageDay>& history, const QDate& date);
PosterSpec companionPoster(const CompanionFigures& figures);
