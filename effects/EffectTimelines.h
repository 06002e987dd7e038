#pragma once

// When the effects around a pet change: the bites and fades of food, the waves and ends of the
// stars and sparkles. Pure functions of effect time, which advances one step interval per tick.
namespace Desktop {

inline constexpr int EffectStepMs = 16;

namespace FoodPopTimeline {
inline constexpr int Bites = 8;
inline constexpr double MealEnd = 0.84;

struct Bite
{
    int index = 0;         // bites finished
    double progress = 0.0; // of the bite under way, 0..1
};

// At t, the fraction of the meal's duration gone.
Bite biteAt(double t);
double mealOpacity(double t);
double idleOpacity(double t);
// The shift of a bite under way: left by 4 % of the width, at least 1 px; 0 between bites.
int shakeOffset(double progress, int width);
// The effect time idle food of `durationMs` lies unchanged, in whole steps: it needs no tick before.
int idleStillMs(int durationMs);
} // namespace FoodPopTimeline

namespace StarTimeline {
inline constexpr int LevelUpMinMs = 620;
// The stars of the wave due at this step (0: none), for waves spawned so far and the effect time
// before the step.
int waveDue(bool levelUp, int mealStars, int wavesSpawned, int elapsedMs);
bool over(bool levelUp, int wavesSpawned, int alive, int elapsedMs);
} // namespace StarTimeline

namespace SparkleTimeline {
int waveDue(bool liquid, int wavesSpawned, int elapsedMs);
bool over(int wavesSpawned, int alive, bool splashedThisStep);
} // namespace SparkleTimeline

namespace CelebrationTimeline {
inline constexpr int WaveSize = 26;
inline constexpr int FadeFromMs = 2500;
inline constexpr int EndMs = 3200;
// Whether the next wave comes at this step, for waves spawned so far and the effect time before it.
bool waveDue(int wavesSpawned, int elapsedMs);
// The window's opacity at an effect time: whole until FadeFromMs, then fading out by EndMs.
double opacity(int elapsedMs);
// Whether particle `index` is still drawn at `fade` where the picture cannot be blended: the
// share of each wave still drawn follows the fade, the leaving ones spread around the burst.
bool shownWhileFading(int index, double fade);
} // namespace CelebrationTimeline

} // namespace Desktop
