#pragma once

#include <QPixmap>

struct FoodItem;

namespace Desktop {

// A food's picture: its preview, the built-in product picture or its icon, else the placeholder.
QPixmap foodPixmap(const FoodItem* food, int size);
// A disc in the colour of the food's type with the first letter of its name.
QPixmap paintFoodPlaceholder(const FoodItem* food, int size);

} // namespace Desktop
