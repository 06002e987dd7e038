#include "pets/MealRules.h"

#include <algorithm>

namespace MealRules {

int mealStars(int satietyGain)
{
    return std::clamp(satietyGain / 4, 3, 14);
}

double mealRichness(int satietyGain)
{
    return std::clamp((satietyGain - 16) / 29.0, 0.0, 1.0);
}

int foodPopDurationMs(int clipMs)
{
    return clipMs > 0 ? std::clamp(clipMs, 300, 12000) : 1400;
}

} // namespace MealRules
