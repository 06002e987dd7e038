#pragma once

#include <QColor>

class QRandomGenerator;

// One level of the colour-block game: the grid grows and the odd block's shade difference shrinks
// with the levels passed.
struct ColorBlockLevel
{
    static constexpr int MaxSide = 14;

    int side = 2;          // n of the n x n grid
    int difference = 60;   // value difference of the odd block
    QColor base;
    QColor odd;
    int oddIndex = 0;      // r x n + c

    static int sideFor(int levelsPassed);
    static int differenceFor(int levelsPassed);
    // Draws the colours and the odd block from `rng`.
    static ColorBlockLevel draw(int levelsPassed, QRandomGenerator& rng);
};
