#pragma once

#include "content/WeatherManager.h"

#include <QString>

namespace Desktop {

// What the primary pet says about the weather: the first run's greeting card and later tips.
struct WeatherTip
{
    QString text;
    int score = 0;   // 0 means no tip
};

// The tip for a weather report at the given local hour; the highest-ranked condition wins.
WeatherTip weatherTip(const WeatherData& data, int hour);
// The card of the first weather report of a run ("~ " and the greeting of the hour).
QString weatherGreeting(const WeatherData& data, int hour);

} // namespace Desktop
