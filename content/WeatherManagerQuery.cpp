// The weather query: curl asks the weather service for the district's current weather.
#include "content/WeatherManager.h"

#include "content/ContentTexts.h"
#include "core/ConfigManager.h"
#include "core/CurlConfig.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace Core {

namespace {
void log(const QString& message)
{
    logInfo(LogCategory::Weather, message);
}

bool isFullAddress(const QString& host)
{
    return host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A bare host gets the service's own address; a full address (a stand-in) replaces its start.
QString weatherUrl(const QString& host, const QString& id, const QString& key)
{
    QString base = host;
    if (isFullAddress(base)) {
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        return QStringLiteral("%1/v7/weather/now?location=%2&key=%3").arg(base, id, key);
    }
    return QStringLiteral("https://%1/v7/weather/now?location=%2&key=%3").arg(base, id, key);
}

QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A value the service sends as text; a number in its place reads as empty.
int intOf(const QJsonObject& o, const char* key)
{
    bool ok = false;
    const int value = o.value(QLatin1String(key)).toString().toInt(&ok);
    return ok ? value : 0;
}

QString textOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}
} // namespace

QString WeatherManager::apiHost()
{
    const QString overridden = Env::text(Env::WeatherHost).trimmed();
    return overridden.isEmpty() ? ConfigManager::instance()->read(Core::Keys::weatherApiHost).trimmed() : overridden;
}

QString WeatherManager::apiKey() const
{
    ConfigManager* config = ConfigManager::instance();
    const QString own = config->weatherApiKey();
    if (!own.isEmpty())
        return own;
    const QString overridden = Env::text(Env::WeatherKey);
    return overridden.isEmpty() ? config->weatherDefaultKey() : overridden;
}

void WeatherManager::refresh()
{
    if (!m_enabled || !hasDistrict())
        return;
    populateDistrictList(m_district.city);
    queryWeather(m_district.id);
}

void WeatherManager::queryWeather(const QString& locationId)
{
    const QString host = apiHost();
    log(QStringLiteral("queryWeather: id=") + locationId + QStringLiteral(" host=") + host);
    const QString url = weatherUrl(host, queryValue(locationId), queryValue(apiKey()));
    // The URL, key and all, reaches curl on its standard input: a command line is visible to every
    // local user.
    if (host.isEmpty() || !CurlConfig::fitsOnALine(url.toUtf8())) {
        emit weatherError(QString::fromUtf8(Texts::WeatherUpdateFailed));
        return;
    }
    const QString program = QStringLiteral("curl");
    const QStringList arguments{QStringLiteral("-q"),
                                QStringLiteral("-s"),
                                QStringLiteral("--compressed"),
                                QStringLiteral("--max-time"),
                                QString::number(m_timing.curlMaxTimeMs / 1000.0),
                                QStringLiteral("--max-filesize"),
                                QStringLiteral("1M"),
                                QStringLiteral("--proto"),
                                QStringLiteral("=http,https"),
                                QStringLiteral("-K"),
                                QStringLiteral("-")};

    auto* process = new QProcess(this);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus status) { onCurlFinished(process, exitCode, status); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        log(QStringLiteral("curl did not start: ") + process->errorString());
        process->deleteLater();
        emit weatherError(QString::fromUtf8(Texts::WeatherUpdateFailed));
    });
    // curl checks its size limit only against an announced length.
    connect(process, &QProcess::readyReadStandardOutput, process, [process] {
        if (process->bytesAvailable() > kMaxWeatherBytes)
            process->kill();
    });
    // A curl stuck past its own limit is ended rather than left behind.
    QTimer::singleShot(m_timing.curlMaxTimeMs + m_timing.curlGraceMs, process, [process] {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
    const QString masked = weatherUrl(host, queryValue(locationId), QStringLiteral("***"));
    log(QStringLiteral("running: ") + program + QStringLiteral(" with ") + masked);
    process->start(program, arguments, QIODevice::ReadWrite);
    if (process->state() == QProcess::NotRunning)
        return;
    process->write("url = " + CurlConfig::quoted(url.toUtf8()) + "\n");
    process->closeWriteChannel();
}

void WeatherManager::onCurlFinished(QProcess* process, int exitCode, QProcess::ExitStatus exitStatus)
{
    const QByteArray out = process->readAllStandardOutput();
    const QByteArray err = process->readAllStandardError();
    log(QStringLiteral("curl exit=%1 out=%2 err=%3 stderr=").arg(exitCode).arg(out.size()).arg(err.size()) +
        QString::fromUtf8(err.left(120)));
    process->deleteLater();
    if (exitCode == 0 && exitStatus == QProcess::NormalExit && !out.isEmpty())
        onWeatherData(out);
    else
        emit weatherError(QString::fromUtf8(Texts::WeatherUpdateFailed));
}

void WeatherManager::onWeatherData(const QByteArray& body)
{
    log(QStringLiteral("onWeatherData: %1 bytes, ").arg(body.size()) + QString::fromUtf8(body.left(100)));
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isNull()) {
        log(QStringLiteral("FAIL: JSON parse error"));
        emit weatherError(QString::fromUtf8(Texts::WeatherUpdateFailed));
        return;
    }
    const QJsonObject root = doc.object();
    const QString code = root.value(QLatin1String("code")).toString();
    if (code != QLatin1String("200")) {
        log(QStringLiteral("FAIL: code=") + code);
        emit weatherError(QString::fromUtf8(Texts::WeatherApiError) + code);
        return;
    }
    const QJsonObject now = root.value(QLatin1String("now")).toObject();
    WeatherData w;
    w.text = textOf(now, "text");
    w.temp = intOf(now, "temp");
    w.feelsLike = intOf(now, "feelsLike");
    w.windDir = textOf(now, "windDir");
    w.windScale = textOf(now, "windScale");
    w.humidity = intOf(now, "humidity");
    w.obsTime = textOf(now, "obsTime");
    w.valid = true;
    m_weather = w;
    saveConfig();
    emit weatherUpdated(m_weather);
}

} // namespace Core
