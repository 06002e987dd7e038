#include "games/ColorBlockLevel.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

int ColorBlockLevel::sideFor(int levelsPassed)
{
    return std::min((levelsPassed + 1) / 2 + 2, MaxSide);
}

int ColorBlockLevel::differenceFor(int levelsPassed)
{
    return std::max(int(60 * std::pow(0.9, levelsPassed)), 3);
}

ColorBlockLevel ColorBlockLevel::draw(int levelsPassed, QRandomGenerator& rng)
{
    ColorBlockLevel level;
    level.side = sideFor(levelsPassed);
    level.difference = differenceFor(levelsPassed);
    const int d = level.difference;
    const int hue = rng.bounded(360);
    const int saturation = 120 + rng.bounded(90);
    const bool lighter = rng.bounded(2) == 1;
    // Bounds included at both ends; the lighter odd block still fits below 256.
    const int value = lighter ? rng.bounded(150, 255 - d + 1) : rng.bounded(std::clamp(d, 60, 160), 210);
    level.base = QColor::fromHsv(hue, saturation, value, 255);
    level.odd = QColor::fromHsv(hue, saturation, std::clamp(lighter ? value + d : value - d, 0, 255), 255);
    level.oddIndex = rng.bounded(level.side * level.side);
    return level;
}
