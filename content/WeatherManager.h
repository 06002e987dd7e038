#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// Current weather as the weather service last reported it.
struct WeatherData
{
    QString text;          // the weather in words
    int temperature = 0;   // °C
    int feelsLike = 0;     // °C
    QString windDir;
    QString windScale;     // a number as text
    int humidity = 0;      // percent
    QString obsTime;
    bool valid = false;
};
Q_DECLARE_METATYPE(WeatherData)

namespace Core {

// The weather service of the user's district.
class WeatherManager : public QObject
{
    Q_OBJECT
public:
    static WeatherManager* instance();

signals:
    void weatherUpdated(const WeatherData& data);

private:
    WeatherManager() = default;
};

} // namespace Core
