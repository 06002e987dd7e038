#pragma once

#include "core/Singleton.h"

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

// Fetches the weather of the user's district and refreshes it.
class WeatherManager : public QObject
{
    Q_OBJECT
public:
    static WeatherManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

signals:
    void weatherUpdated(const WeatherData& data);

private:
    friend class Core::Singleton<WeatherManager>;
    WeatherManager() = default;
};

} // namespace Core
