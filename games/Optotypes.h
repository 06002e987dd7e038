#pragma once

#include <QVector>

// The tumbling-E chart's letter sizes: a letter for acuity 1.0 subtends 5 arc-minutes at the eye,
// so from the screen's pixels per millimetre and the viewing distance each level has one physical size.
struct OptotypeSize
{
    int size = 0;     // letter height and width in px: a multiple of 5, at least 20
    int stroke = 0;   // size / 5
};

// The levels, largest letter first, for a chart `viewHeight` px high; none when pxPerMm <= 0 or
// the distance is below 1 cm. Sizes are distinct, between 20 and 220 px.
QVector<OptotypeSize> computeOptotypeSizes(double pxPerMm, int distanceCm, int viewHeight);
// How many letters of `size` fit in `width` (1..8).
int lettersPerRow(int size, int width);
// The least gap between two letters of a row.
int optotypeGap(int size);
