#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
struct WeatherData;

namespace Core {
class WeatherManager;
}

// The weather page: the weather link's switch, where the user is taken to be, the district and the
// current weather, all from the weather service and its signals. Every text from the service is
// shown as plain text.
class WeatherPage : public QWidget
{
    Q_OBJECT
public:
    explicit WeatherPage(QWidget* parent = nullptr);

private:
    QWidget* buildDistrictRow();
    QWidget* buildRefreshRow();
    void connectService();
    void updateLocationLabel();
    void showFoundDistrict();
    void fillDistrictCombo();
    void updateWeatherBox(const WeatherData& data);

    Core::WeatherManager* m_weather = nullptr;
    QLabel* m_location = nullptr;
    QComboBox* m_districts = nullptr;
    QLabel* m_box = nullptr;
};
