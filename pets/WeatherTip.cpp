#include "pets/WeatherTip.h"

#include "pets/PetsTexts.h"

#include <cstdlib>

namespace Desktop {

namespace {
QString tr8(const char* text)
{
    return QString::fromUtf8(text);
}

bool containsAny(const QString& text, const char* chars)
{
    for (const QChar c : tr8(chars)) {
        if (text.contains(c))
            return true;
    }
    return false;
}
} // namespace

WeatherTip weatherTip(const WeatherData& d, int hour)
{
    const QString& t = d.text;
    const bool typhoon = t.contains(tr8("台")) && t.contains(tr8("风"));
    const bool hail = containsAny(t, "雹");
    const bool rain = containsAny(t, "雨雷暴");
    const bool snow = containsAny(t, "雪");
    const bool fog = containsAny(t, "雾");
    const bool haze = containsAny(t, "霾");
    const bool dust = containsAny(t, "沙尘");
    const bool hot = d.temp >= 35;
    const bool cold = d.temp <= 5;
    const bool windy = d.windScale.trimmed().toInt() >= 6;
    const bool humid = d.humidity > 85;
    const bool dry = d.humidity < 20;
    const bool gap = std::abs(d.temp - d.feelsLike) >= 5;
    const bool evening = hour >= 17 && hour <= 19;
    const QString temp = QString::number(d.temp);
    const auto feels = [&](const char* line) {
        return tr8(line).arg(d.temp).arg(d.feelsLike);
    };

    if (typhoon)
        return {tr8(Texts::WeatherTyphoon), 120};
    if (hail)
        return {tr8(Texts::WeatherHail), 110};
    if (rain && evening)
        return {tr8(Texts::WeatherRainEvening), 100};
    if (rain)
        return {tr8(Texts::WeatherRain), 90};
    if (hot)
        return {tr8(Texts::WeatherHot).arg(temp), 80};
    if (snow)
        return {tr8(Texts::WeatherSnow), 75};
    if (windy) {
        QString tip = tr8(Texts::WeatherWindy).arg(d.windScale);
        if (gap && d.feelsLike < d.temp)
            tip += QLatin1Char('\n') + feels(Texts::WeatherFeelsColder);
        return {tip, 70};
    }
    if (dust)
        return {tr8(Texts::WeatherDust), 65};
    if (cold)
        return {tr8(Texts::WeatherCold).arg(temp), 60};
    if (fog)
        return {tr8(Texts::WeatherFog), 55};
    if (haze)
        return {tr8(Texts::WeatherHaze), 50};
    if (humid)
        return {tr8(Texts::WeatherHumid), 40};
    if (dry)
        return {tr8(Texts::WeatherDry), 30};
    if (gap && d.feelsLike > d.temp)
        return {feels(Texts::WeatherFeelsHotter), 20};
    if (gap && d.feelsLike < d.temp)
        return {feels(Texts::WeatherFeelsColder), 20};
    return {};
}

QString weatherGreeting(const WeatherData& d, int hour)
{
    const char* format = Texts::WeatherGreetNight;
    if (hour >= 6 && hour <= 11)
        format = Texts::WeatherGreetMorning;
    else if (hour >= 12 && hour <= 17)
        format = Texts::WeatherGreetAfternoon;
    else if (hour >= 18 && hour <= 21)
        format = Texts::WeatherGreetEvening;
    const QString wind = d.windDir + QLatin1Char(' ') + d.windScale;
    return QStringLiteral("~ ") + tr8(format).arg(d.text, QString::number(d.temp), wind);
}

} // namespace Desktop
