#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

// One paper of the diary editor: its gradient, the colour of its rules, of its margin line and dots,
// and whether it is squared or starred. `price` is in points; 0 is free.
struct DiaryBackground
{
    QString id;
    QString name;
    int price = 0;
    QColor topColor;
    QColor bottomColor;
    QColor lineColor;
    QColor accentColor;
    bool grid = false;
    bool stars = false;
};

// The six built-in papers; the first is the default.
const QList<DiaryBackground>& diaryBackgrounds();

// The paper with the id; the first one for an empty or unknown id.
const DiaryBackground& findDiaryBackground(const QString& id);

// A small picture of the paper for its card.
QPixmap makeDiarySkinSwatch(const DiaryBackground& paper, int width, int height);
