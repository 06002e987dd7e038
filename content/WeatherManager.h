#pragma once

#include "core/Singleton.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QProcess>

class QNetworkReply;

// Current weather as the weather service last reported it.
struct WeatherData
{
    QString text;          // the weather in words
    int temp = 0;          // °C
    int feelsLike = 0;     // °C
    QString windDir;
    QString windScale;     // a number as text
    int humidity = 0;      // percent
    QString obsTime;
    bool valid = false;    // taken from a good reply
};
Q_DECLARE_METATYPE(WeatherData)

// One district the weather can be asked for.
struct DistrictInfo
{
    QString id;         // the weather service's location id
    QString name;       // as shown to the user
    QString city;       // as the location service named it
    QString province;
};
Q_DECLARE_METATYPE(DistrictInfo)

namespace Core {

// The weather service: finds the user's city by IP location, offers its districts, keeps the chosen
// one with the last reading in weather_config.json, and fetches the current weather through curl.
class WeatherManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 10'800'000;
    static constexpr int kLocationTimeoutMs = 12'000;
    // curl ends a query after this long; a curl that outlives it by kCurlGraceMs is killed.
    static constexpr int kCurlMaxTimeMs = 20'000;
    static constexpr int kCurlGraceMs = 5'000;
    static constexpr qint64 kMaxWeatherBytes = 1024 * 1024;
    static constexpr qint64 kMaxLocationBytes = 4 * 1024;

    // The delays and limits above; tests shorten them.
    struct Timing
    {
        int refreshMs = kRefreshMs;
        int locationTimeoutMs = kLocationTimeoutMs;
        int curlMaxTimeMs = kCurlMaxTimeMs;
        int curlGraceMs = kCurlGraceMs;
    };

    static WeatherManager* instance();

    // Called once by start-up: reads the configuration and, when the feature is on, asks for the
    // weather (finding the district first when none is chosen).
    void start();
    void setTiming(const Timing& timing) { m_timing = timing; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool hasDistrict() const { return !m_district.id.isEmpty(); }
    DistrictInfo currentDistrict() const { return m_district; }
    void setDistrict(const QString& id, const QString& name, const QString& city, const QString& province);
    QStringList districtIds() const;
    QStringList districtNames() const;
    // Every district of the built-in tables, city by city, for a user whose city was not found; the
    // tables name no province.
    static QList<DistrictInfo> builtInDistricts();
    WeatherData currentWeather() const { return m_weather; }
    // A new query of the current district's weather (the settings window's button, the timer).
    void refresh();

    // The city as the user sees it: without a trailing "市".
    static QString displayName(const QString& city);
    // The location service's line with the last part of any address in it replaced by "x".
    static QString withoutAddress(const QString& text);

signals:
    void weatherUpdated(const WeatherData& data);
    void weatherError(const QString& message);
    void locationReady(const DistrictInfo& info);
    void locationFailed();
    void districtListReady(const QStringList& names);

private:
    friend class Core::Singleton<WeatherManager>;
    WeatherManager();

    void queryIpLocation();
    void onIpLocationReply(QNetworkReply* reply);
    void populateDistrictList(const QString& cityName);
    void loadConfig();
    void saveConfig();
    QString configPath() const;
    void startRefreshTimer();
    // The district's weather, or the search for where the user is first, and the refresh timer.
    void beginReports();

    void queryWeather(const QString& locationId);
    void onCurlFinished(QProcess* process, int exitCode, QProcess::ExitStatus exitStatus);
    void onWeatherData(const QByteArray& body);
    QString apiKey() const;
    static QString apiHost();
    static QString ipLocationUrl();

    bool m_enabled = false;
    DistrictInfo m_district;
    WeatherData m_weather;
    QList<DistrictInfo> m_districts;
    QTimer m_refreshTimer;
    QTimer m_locationTimeout;
    Timing m_timing;
};

} // namespace Core
