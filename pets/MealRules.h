#pragma once

// The numbers of a meal that need no window: its stars, its richness and how long its food shows.
namespace MealRules {

// Stars thrown up after a meal that does not fill the pet: a quarter of the satiety gain, 3..14.
int mealStars(int satietyGain);
// How rich the meal's stars look, 0.0..1.0: nothing up to a gain of 16, full at 45.
double mealRichness(int satietyGain);
// The food at the pet's mouth lasts one play of the eating clip, within 300..12000 ms; 1400 ms
// when the clip's length is not known.
int foodPopDurationMs(int clipMs);

} // namespace MealRules
