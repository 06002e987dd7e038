#pragma once

#include <QObject>

namespace Core {

// Fetches the weather of the user's district and refreshes it.
class WeatherManager : public QObject
{
    Q_OBJECT
public:
    static WeatherManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    WeatherManager() = default;
};

} // namespace Core
