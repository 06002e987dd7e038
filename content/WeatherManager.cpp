// The district side of the weather service: the built-in tables, the IP location, the district
// list and the configuration file.
#include "content/WeatherManager.h"

#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Network.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace Core {

namespace {
constexpr qint64 kMaxTableBytes = 1024 * 1024;
constexpr qint64 kMaxConfigBytes = 256 * 1024;

void log(const QString& message)
{
    logInfo(LogCategory::Weather, message);
}

QString cityMarker()
{
    return QStringLiteral("来自于：");
}

QString citySuffix()
{
    return QStringLiteral("市");
}

struct DistrictEntry
{
    QString name;
    QString id;
};

const QHash<QString, QString>& cityMap()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> built;
        const FileIo::ReadResult read = FileIo::readFile(QStringLiteral(":/city_id_map.json"), kMaxTableBytes);
        if (!read.ok()) {
            log(QStringLiteral("FAIL: cannot open :/city_id_map.json resource"));
            return built;
        }
        log(QStringLiteral("city_id_map.json read: %1 bytes").arg(read.data.size()));
        const QJsonDocument doc = QJsonDocument::fromJson(read.data);
        if (!doc.isObject()) {
            log(QStringLiteral("FAIL: city map JSON is not an object"));
            return built;
        }
        const QJsonObject object = doc.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            built.insert(it.key(), it.value().toString());
        log(QStringLiteral("city map loaded: %1 entries").arg(built.size()));
        return built;
    }();
    return map;
}

const QHash<QString, QList<DistrictEntry>>& districtMap()
{
    static const QHash<QString, QList<DistrictEntry>> map = [] {
        QHash<QString, QList<DistrictEntry>> built;
        const FileIo::ReadResult read = FileIo::readFile(QStringLiteral(":/district_map.json"), kMaxTableBytes);
        const QJsonDocument doc = read.ok() ? QJsonDocument::fromJson(read.data) : QJsonDocument();
        if (!doc.isObject())
            return built;
        const QJsonObject object = doc.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            QList<DistrictEntry> entries;
            for (const QJsonValue& element : it.value().toArray()) {
                const QJsonValue name = element.toObject().value(QLatin1String("name"));
                const QJsonValue id = element.toObject().value(QLatin1String("id"));
                if (name.isString() && id.isString() && !name.toString().isEmpty() && !id.toString().isEmpty())
                    entries.append({name.toString(), id.toString()});
            }
            if (!entries.isEmpty())
                built.insert(it.key(), entries);
        }
        log(QStringLiteral("district map loaded: %1 cities").arg(built.size()));
        return built;
    }();
    return map;
}

// The district table's key for a city: as written, else without its trailing "市".
QString districtKey(const QString& city)
{
    if (!districtMap().contains(city) && city.endsWith(citySuffix()) && city.size() > 1)
        return city.left(city.size() - 1);
    return city;
}

QJsonObject weatherObject(const WeatherData& w)
{
    return QJsonObject{{QStringLiteral("type"), w.text},          {QStringLiteral("temp"), w.temp},
                       {QStringLiteral("feelsLike"), w.feelsLike}, {QStringLiteral("windDir"), w.windDir},
                       {QStringLiteral("windScale"), w.windScale}, {QStringLiteral("humidity"), w.humidity},
                       {QStringLiteral("updateTime"), w.obsTime},  {QStringLiteral("valid"), w.valid}};
}

WeatherData weatherFrom(const QJsonObject& o)
{
    WeatherData w;
    w.text = o.value(QLatin1String("type")).toString();
    w.temp = o.value(QLatin1String("temp")).toInt();
    w.feelsLike = o.value(QLatin1String("feelsLike")).toInt();
    w.windDir = o.value(QLatin1String("windDir")).toString();
    w.windScale = o.value(QLatin1String("windScale")).toString();
    w.humidity = o.value(QLatin1String("humidity")).toInt();
    w.obsTime = o.value(QLatin1String("updateTime")).toString();
    w.valid = o.value(QLatin1String("valid")).toBool();
    return w;
}
} // namespace

WeatherManager* WeatherManager::instance()
{
    return Core::Singleton<WeatherManager>::resettable();
}

WeatherManager::WeatherManager()
{
    qRegisterMetaType<WeatherData>();
    qRegisterMetaType<DistrictInfo>();
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &WeatherManager::refresh);
    m_locationTimeout.setSingleShot(true);
    connect(&m_locationTimeout, &QTimer::timeout, this, &WeatherManager::locationFailed);
}

void WeatherManager::start()
{
    loadConfig();
    if (m_enabled)
        beginReports();
}

void WeatherManager::beginReports()
{
    if (hasDistrict()) {
        populateDistrictList(m_district.city);
        queryWeather(m_district.id);
    } else {
        queryIpLocation();
    }
    startRefreshTimer();
}

void WeatherManager::startRefreshTimer()
{
    m_refreshTimer.start(m_timing.refreshMs);
}

void WeatherManager::setEnabled(bool on)
{
    log(QStringLiteral("setEnabled(%1) hasDistrict=%2")
            .arg(on ? QStringLiteral("true") : QStringLiteral("false"),
                 hasDistrict() ? m_district.id : QStringLiteral("none")));
    if (on == m_enabled)
        return;
    m_enabled = on;
    saveConfig();
    if (!on) {
        m_refreshTimer.stop();
        m_weather = WeatherData();
        return;
    }
    beginReports();
}

void WeatherManager::setDistrict(const QString& id, const QString& name, const QString& city, const QString& province)
{
    m_district = {id, name, city, province};
    saveConfig();
    if (!m_enabled)
        return;
    queryWeather(id);
    startRefreshTimer();
}

QStringList WeatherManager::districtIds() const
{
    QStringList ids;
    for (const DistrictInfo& d : m_districts)
        ids.append(d.id);
    return ids;
}

QStringList WeatherManager::districtNames() const
{
    QStringList names;
    for (const DistrictInfo& d : m_districts)
        names.append(d.name);
    return names;
}

QList<DistrictInfo> WeatherManager::builtInDistricts()
{
    QStringList cities = districtMap().keys();
    cities.sort();
    QList<DistrictInfo> all;
    for (const QString& city : qAsConst(cities)) {
        for (const DistrictEntry& entry : districtMap().value(city))
            all.append({entry.id, entry.name, city, QString()});
    }
    return all;
}

QString WeatherManager::displayName(const QString& city)
{
    if (city.size() > 1 && city.endsWith(citySuffix()))
        return city.left(city.size() - 1);
    return city;
}

QString WeatherManager::withoutAddress(const QString& text)
{
    static const QRegularExpression v4(QStringLiteral("\\b((?:\\d{1,3}\\.){3})\\d{1,3}\\b"));
    static const QRegularExpression v6(QStringLiteral("((?:[0-9A-Fa-f]{0,4}:){2,7})[0-9A-Fa-f]{1,4}\\b"));
    QString masked = text;
    masked.replace(v4, QStringLiteral("\\1x"));
    masked.replace(v6, QStringLiteral("\\1x"));
    return masked;
}

QString WeatherManager::ipLocationUrl()
{
    const QString overridden = Env::text(Env::IpLocationUrl).trimmed();
    return overridden.isEmpty() ? ConfigManager::instance()->read(Core::Keys::weatherIpLocationUrl).trimmed()
                                : overridden;
}

void WeatherManager::queryIpLocation()
{
    const QUrl url(ipLocationUrl());
    log(QStringLiteral("queryIpLocation: sending request to ") + url.host());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // No service is configured: the answer is the failure a request would have had.
        emit locationFailed();
        return;
    }
    m_locationTimeout.start(m_timing.locationTimeoutMs);
    QNetworkReply* reply = Network::get(QNetworkRequest(url), kMaxLocationBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onIpLocationReply(reply); });
}

void WeatherManager::onIpLocationReply(QNetworkReply* reply)
{
    m_locationTimeout.stop();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit locationFailed();
        return;
    }
    const QByteArray body = reply->readAll();
    log(QStringLiteral("ipip response: ") + withoutAddress(QString::fromUtf8(body.left(120))));

    const QStringList parts = QString::fromUtf8(body).split(cityMarker(), Qt::KeepEmptyParts);
    if (parts.size() < 2) {
        emit locationFailed();
        return;
    }
    const QStringList words = parts.at(1).trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QString province = words.size() >= 3 ? words.at(1) : QString();
    const QString city = words.size() >= 3 ? words.at(2) : QString();
    log(QStringLiteral("ipip locate: province=") + province + QStringLiteral(" city=") + city);
    log(QStringLiteral("cityMap has %1 entries").arg(cityMap().size()));

    const auto found = cityMap().constFind(city);
    if (city.isEmpty() || found == cityMap().constEnd()) {
        log(QStringLiteral("FAIL: city not found in map"));
        emit locationFailed();
        return;
    }
    const QString cityId = found.value();
    const QString display = displayName(city);
    log(QStringLiteral("map found: cityId=") + cityId + QStringLiteral(" display=") + display);

    m_districts.clear();
    QStringList names;
    const auto districts = districtMap().constFind(districtKey(city));
    if (districts != districtMap().constEnd()) {
        for (const DistrictEntry& entry : districts.value()) {
            m_districts.append({entry.id, entry.name, city, province});
            names.append(entry.name);
        }
    } else {
        m_districts.append({cityId, display, city, province});
        names.append(display);
    }
    m_district = m_districts.constFirst();
    saveConfig();

    emit locationReady(m_district);
    emit districtListReady(names);
    queryWeather(m_district.id);
}

void WeatherManager::populateDistrictList(const QString& cityName)
{
    const QString cn = cityName.isEmpty() ? m_district.name : cityName;
    log(QStringLiteral("populateDistrictList: cn=") + cn + QStringLiteral(" cityName=") + cityName +
        QStringLiteral(" m_district.name=") + m_district.name);
    if (cn.isEmpty()) {
        log(QStringLiteral("populateDistrictList: empty cn, districtMap has %1 cities").arg(districtMap().size()));
        return;
    }
    const QString key = districtKey(cn);
    const auto districts = districtMap().constFind(key);
    if (districts == districtMap().constEnd()) {
        log(QStringLiteral("populateDistrictList: key '") + key + QStringLiteral("' not in district map"));
        return;
    }
    m_districts.clear();
    log(QStringLiteral("populateDistrictList: found %1 districts for '").arg(districts.value().size()) + key +
        QStringLiteral("'"));
    QStringList names;
    for (const DistrictEntry& entry : districts.value()) {
        m_districts.append({entry.id, entry.name, cityName, m_district.province});
        names.append(entry.name);
    }
    if (!names.isEmpty())
        emit districtListReady(names);
}

QString WeatherManager::configPath() const
{
    return ConfigManager::instance()->dataDir() + QStringLiteral("/weather_config.json");
}

void WeatherManager::loadConfig()
{
    const FileIo::JsonResult read = FileIo::readJson(configPath(), kMaxConfigBytes, FileIo::OnParseError::SetAside,
                                                     FileIo::JsonShape::Object);
    if (!read.doc.isObject())
        return;
    const QJsonObject o = read.doc.object();
    m_enabled = o.value(QLatin1String("enabled")).toBool();
    m_district.id = o.value(QLatin1String("districtId")).toString();
    m_district.name = o.value(QLatin1String("districtName")).toString();
    m_district.city = o.value(QLatin1String("cityName")).toString();
    m_district.province = o.value(QLatin1String("province")).toString();
    const QJsonObject weather = o.value(QLatin1String("weather")).toObject();
    if (!weather.isEmpty())
        m_weather = weatherFrom(weather);
}

void WeatherManager::saveConfig()
{
    const QJsonObject o{{QStringLiteral("enabled"), m_enabled},
                        {QStringLiteral("districtId"), m_district.id},
                        {QStringLiteral("districtName"), m_district.name},
                        {QStringLiteral("cityName"), m_district.city},
                        {QStringLiteral("province"), m_district.province},
                        {QStringLiteral("weather"), weatherObject(m_weather)}};
    QString error;
    if (!FileIo::writeJson(configPath(), QJsonDocument(o), kMaxConfigBytes, &error))
        logWarning(LogCategory::Weather, QStringLiteral("weather_config.json not saved: ") + error);
}

} // namespace Core
