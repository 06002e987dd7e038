#include "effects/EffectTimelines.h"

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace FoodPopTimeline {
namespace {
constexpr double BiteStart = 0.27;
constexpr double BiteSpan = 0.52;
constexpr double BiteCutShare = 0.18;
constexpr double MealFadeStart = 0.79;
constexpr double IdleFadeShare = 0.12;
} // namespace

Bite biteAt(double t)
{
    const double p = std::clamp((t - BiteStart) / BiteSpan, 0.0, 1.0) * Bites;
    Bite bite;
    bite.index = std::min(int(std::floor(p)), Bites);
    bite.progress = std::clamp((p - bite.index) / BiteCutShare, 0.0, 1.0);
    return bite;
}

double mealOpacity(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t <= MealFadeStart)
        return 1.0;
    return std::clamp(1.0 - (t - MealFadeStart) / (MealEnd - MealFadeStart), 0.0, 1.0);
}

double idleOpacity(double t)
{
    return std::clamp((1.0 - std::clamp(t, 0.0, 1.0)) / IdleFadeShare, 0.0, 1.0);
}

int shakeOffset(double progress, int width)
{
    return progress > 0.0 && progress < 1.0 ? -std::max(int(width * 0.04), 1) : 0;
}

int idleStillMs(int durationMs)
{
    if (durationMs <= 0)
        return 0;
    const auto opaqueAt = [durationMs](int steps) { return idleOpacity(double(steps) * EffectStepMs / durationMs) >= 1.0; };
    int steps = int(durationMs * (1.0 - IdleFadeShare) / EffectStepMs);
    while (opaqueAt(steps + 1))
        ++steps;
    while (steps > 0 && !opaqueAt(steps))
        --steps;
    return steps * EffectStepMs;
}
} // namespace FoodPopTimeline

namespace StarTimeline {
namespace {
constexpr int LevelUpFirst = 12;
constexpr int LevelUpSecond = 8;
constexpr int LevelUpSecondMs = 170;
} // namespace

int waveDue(bool levelUp, int mealStars, int wavesSpawned, int elapsedMs)
{
    if (!levelUp)
        return wavesSpawned == 0 ? std::max(mealStars, 1) : 0;
    if (wavesSpawned == 0)
        return LevelUpFirst;
    return wavesSpawned == 1 && elapsedMs >= LevelUpSecondMs ? LevelUpSecond : 0;
}

bool over(bool levelUp, int wavesSpawned, int alive, int elapsedMs)
{
    if (alive > 0 || wavesSpawned < (levelUp ? 2 : 1))
        return false;
    return !levelUp || elapsedMs >= LevelUpMinMs;
}
} // namespace StarTimeline

namespace SparkleTimeline {
namespace {
constexpr int SecondWaveMs = 230;
} // namespace

int waveDue(bool liquid, int wavesSpawned, int elapsedMs)
{
    if (wavesSpawned == 0)
        return liquid ? 14 : 10;
    if (wavesSpawned == 1 && elapsedMs >= SecondWaveMs)
        return liquid ? 9 : 6;
    return 0;
}

bool over(int wavesSpawned, int alive, bool splashedThisStep)
{
    return wavesSpawned >= 2 && alive == 0 && !splashedThisStep;
}
} // namespace SparkleTimeline

namespace CelebrationTimeline {
bool waveDue(int wavesSpawned, int elapsedMs)
{
    static constexpr int WaveMs[] = {100, 700, 1300};
    return wavesSpawned >= 0 && wavesSpawned < 3 && elapsedMs >= WaveMs[wavesSpawned];
}

double opacity(int elapsedMs)
{
    if (elapsedMs <= FadeFromMs)
        return 1.0;
    return std::clamp(1.0 - double(elapsedMs - FadeFromMs) / (EndMs - FadeFromMs), 0.0, 1.0);
}

bool shownWhileFading(int index, double fade)
{
    // 7 is prime to the wave size, so neighbouring directions leave at different times.
    constexpr int Spread = 7;
    const int rank = (index % WaveSize) * Spread % WaveSize;
    return rank < fade * WaveSize;
}
} // namespace CelebrationTimeline

} // namespace Desktop
