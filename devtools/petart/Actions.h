#pragma once

#include "Pose.h"

#include <QString>
#include <QVector>

// The timeline of one action: how many frames, how fast, and the pose of each frame.
struct ActionClip
{
    QString name;          // action name as the configuration writes it
    QString sheetSuffix;   // file name part; differs from name for variants
    int frames = 8;
    int fps = 8;
    bool loop = false;     // the actions table's loop flag
    bool holdLast = false;
    int resumeFrame = -1;
    int eatFirst = -1, eatLast = -1, eatMs = 0;
    bool foodPop = true;
    Pose (*pose)(int frame, int count) = nullptr;
};

namespace Actions {
// Everything an animal or a person plays, in the order the configuration lists them.
const QVector<ActionClip>& creatureClips();
// The snack variant of the meal (the character eats something of its own, no food picture).
const ActionClip& feedSnackVariant();
// Actions of a potted plant; growth frames are drawn separately.
const QVector<ActionClip>& plantClips();
}
