#include "content/WeatherManager.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <csignal>

using Core::WeatherManager;

namespace {
const QByteArray kKey = "0123456789abcdef0123456789abcdef";
const QString kLuohu = QStringLiteral("101280604");
const QByteArray kShenzhenLine = "当前 IP：1.2.3.4 来自于：中国 广东 深圳市 电信";
const QByteArray kSunny =
    R"({"code":"200","now":{"obsTime":"2024-05-01T10:10+08:00","temp":"-3","feelsLike":"27","text":"晴",)"
    R"("windDir":"东南风","windScale":"2","humidity":"58"}})";

// A profile with the stand-in as weather and location service, and a curl first on the search path
// that records its arguments and process id, then runs the real curl (or, stuck, never ends).
struct WeatherFixture
{
    Test::TestProfile profile;
    Test::StandInServer server;
    QTemporaryDir shimDir;
    QByteArray savedPath = qgetenv("PATH");

    explicit WeatherFixture(bool stuckCurl = false)
    {
        server.writeDataFile("weather/key.txt", kKey + "\n");
        server.writeDataFile("weather/iplocation.txt", kShenzhenLine);
        server.writeDataFile("weather/" + kLuohu + ".json", kSunny);
        const QString shim = shimDir.filePath("curl");
        QFile file(shim);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n"
                   "printf '%s\\037' \"$@\" >> \"$(dirname \"$0\")/argv.log\"; echo >> \"$(dirname \"$0\")/argv.log\"\n"
                   "echo $$ >> \"$(dirname \"$0\")/pids.log\"\n");
        file.write(stuckCurl ? "exec sleep 30\n" : "exec /usr/bin/curl \"$@\"\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(shimDir.path()) + ":" + savedPath);
        qputenv(Env::WeatherHost, server.baseUrl().toUtf8());
        qputenv(Env::WeatherKey, kKey);
        qputenv(Env::IpLocationUrl, (server.baseUrl() + "/iplocation").toUtf8());
        WeatherManager::Timing timing;
        timing.curlMaxTimeMs = 1000;
        timing.curlGraceMs = 500;
        timing.locationTimeoutMs = 500;
        manager()->setTiming(timing);
    }
    ~WeatherFixture()
    {
        qputenv("PATH", savedPath);
        qunsetenv(Env::WeatherHost);
        qunsetenv(Env::WeatherKey);
        qunsetenv(Env::IpLocationUrl);
    }

    static WeatherManager* manager() { return WeatherManager::instance(); }

    // Each curl run's arguments.
    QList<QStringList> curlRuns() const
    {
        QFile file(shimDir.filePath("argv.log"));
        QList<QStringList> runs;
        if (!file.open(QIODevice::ReadOnly))
            return runs;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList args = QString::fromUtf8(line).split(QChar(0x1f));
            args.removeLast();
            runs.append(args);
        }
        return runs;
    }

    QList<qint64> curlPids() const
    {
        QFile file(shimDir.filePath("pids.log"));
        QList<qint64> pids;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    pids.append(line.toLongLong());
        }
        return pids;
    }

    int weatherQueries() const
    {
        int n = 0;
        for (const StandIn::RecordedRequest& r : server.requests())
            n += r.path == "/v7/weather/now";
        return n;
    }

    QJsonObject configFile() const
    {
        QFile file(Core::ConfigManager::instance()->dataDir() + "/weather_config.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    // Chooses Luohu with the feature still off, then switches it on: one query.
    void enableWithDistrict()
    {
        manager()->setDistrict(kLuohu, "罗湖区", "深圳市", "广东");
        manager()->setEnabled(true);
    }
};

// The order in which the manager's signals arrive, by name.
QStringList* recordSignals(WeatherManager* m)
{
    auto* seen = new QStringList;
    QObject::connect(m, &WeatherManager::locationReady, m, [seen] { seen->append("locationReady"); });
    QObject::connect(m, &WeatherManager::locationFailed, m, [seen] { seen->append("locationFailed"); });
    QObject::connect(m, &WeatherManager::districtListReady, m, [seen] { seen->append("districtListReady"); });
    QObject::connect(m, &WeatherManager::weatherUpdated, m, [seen] { seen->append("weatherUpdated"); });
    QObject::connect(m, &WeatherManager::weatherError, m, [seen](const QString& e) { seen->append("error:" + e); });
    QObject::connect(m, &QObject::destroyed, [seen] { delete seen; });
    return seen;
}
} // namespace

class WeatherManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void locatedCityGivesItsDistricts_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("currentId");
        QTest::newRow("city with districts") << kShenzhenLine << "广东" << "深圳市"
                                             << QStringList{"罗湖区", "福田区", "南山区", "宝安区", "龙岗区",
                                                            "龙华区", "坪山区", "光明区"}
                                             << kLuohu;
        QTest::newRow("two blanks: no province") << QByteArray("当前 IP：1.2.3.4 来自于：中国  深圳市 电信") << ""
                                                 << "深圳市" << QStringList{"罗湖区", "福田区", "南山区", "宝安区",
                                                                           "龙岗区", "龙华区", "坪山区", "光明区"}
                                                 << kLuohu;
        QTest::newRow("city without suffix keeps its name") << QByteArray("来自于：中国 北京 北京 联通") << "北京"
                                                            << "北京" << QStringList{"北京"} << "101010100";
        QTest::newRow("another city with districts")
            << QByteArray("来自于：中国 浙江 杭州市 电信") << "浙江" << "杭州市"
            << QStringList{"西湖区", "滨江区", "萧山区", "余杭区"} << "101210106";
        QTest::newRow("city without districts") << QByteArray("来自于：中国 广东 东莞市 电信") << "广东"
                                                << "东莞市" << QStringList{"东莞"} << "101281601";
    }

    void locatedCityGivesItsDistricts()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, province);
        QFETCH(QString, city);
        QFETCH(QStringList, names);
        QFETCH(QString, currentId);
        WeatherFixture f;
        f.server.writeDataFile("weather/iplocation.txt", line);
        f.server.writeDataFile("weather/" + currentId + ".json", kSunny);
        WeatherManager* m = f.manager();
        const QStringList* seen = recordSignals(m);
        QSignalSpy ready(m, &WeatherManager::locationReady);
        QSignalSpy list(m, &WeatherManager::districtListReady);
        m->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(seen->contains("weatherUpdated"), 10000);

        QCOMPARE(*seen, (QStringList{"locationReady", "districtListReady", "weatherUpdated"}));
        const DistrictInfo located = ready.at(0).at(0).value<DistrictInfo>();
        QCOMPARE(located.id, currentId);
        QCOMPARE(located.name, names.first());
        QCOMPARE(located.city, city);
        QCOMPARE(located.province, province);
        QCOMPARE(list.at(0).at(0).toStringList(), names);
        QCOMPARE(m->districtNames(), names);
        QCOMPARE(m->districtIds().first(), currentId);
        const QJsonObject saved = f.configFile();
        QCOMPARE(saved["districtId"].toString(), currentId);
        QCOMPARE(saved["districtName"].toString(), names.first());
        QCOMPARE(saved["cityName"].toString(), city);
        QVERIFY(saved["enabled"].toBool());
        QCOMPARE(f.server.requests().last().query.value("location"), currentId);
        // The log keeps the city but not the user's address.
        const QString log = f.profile.logText();
        QVERIFY(log.contains("ipip response: "));
        QVERIFY(!log.contains("1.2.3.4"));
    }

    // The city table: every place name in its order, the suffixed and the bare name of a city with one
    // id, and every city of the district table among them.
    void cityTableHoldsEveryPlace()
    {
        const QStringList expected = QStringLiteral(
            "北京市 朝阳区 海淀区 上海市 广州市 深圳市 杭州市 成都市 武汉市 南京市 重庆市 天津市 苏州市 西安市 "
            "长沙市 郑州市 东莞市 佛山市 宁波市 青岛市 沈阳市 大连市 昆明市 厦门市 福州市 济南市 哈尔滨 长春市 "
            "石家庄 太原市 合肥市 南昌市 南宁市 贵阳市 海口市 三亚市 兰州市 西宁市 银川市 乌鲁木齐 拉萨市 呼和浩特 "
            "珠海市 中山市 惠州市 汕头市 唐山市 保定市 桂林市 温州市 绍兴市 嘉兴市 洛阳市 芜湖市 烟台市 潍坊市 "
            "北京 上海 广州 深圳 杭州 成都 武汉 南京 重庆 天津 苏州 西安 长沙 郑州 东莞 佛山 宁波 青岛 沈阳 大连 "
            "昆明 厦门 福州 济南 长春 太原 合肥 南昌 南宁 贵阳 海口 三亚 兰州 西宁 银川 拉萨 珠海 中山 惠州 汕头 "
            "唐山 保定 桂林 温州 绍兴 嘉兴 洛阳 芜湖 烟台 潍坊").split(' ');
        QFile file(":/city_id_map.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QStringList keys;
        const QRegularExpression key(QStringLiteral("\"([^\"]+)\"\\s*:"));
        for (auto it = key.globalMatch(QString::fromUtf8(bytes)); it.hasNext();)
            keys << it.next().captured(1);
        QCOMPARE(keys, expected);

        const QJsonObject table = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(table.size(), 106);
        const QRegularExpression nineDigits(QStringLiteral("^\\d{9}$"));
        for (const QString& name : expected) {
            const QString id = table.value(name).toString();
            QVERIFY2(nineDigits.match(id).hasMatch(), qPrintable(name));
            if (name.endsWith(QStringLiteral("市")))
                QCOMPARE(table.value(name.chopped(1)).toString(), id);
        }
        const QList<std::pair<QString, QString>> known{{"北京市", "101010100"}, {"上海市", "101020100"},
                                                       {"广州市", "101280101"}, {"深圳市", "101280601"},
                                                       {"朝阳区", "101010300"}};
        for (const auto& [name, id] : known)
            QCOMPARE(table.value(name).toString(), id);
        QFile districts(":/district_map.json");
        QVERIFY(districts.open(QIODevice::ReadOnly));
        for (const QString& city : QJsonDocument::fromJson(districts.readAll()).object().keys())
            QVERIFY2(table.contains(city), qPrintable(city));
    }

    void unusableLocationStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("cityLookup");
        QTest::newRow("unknown city") << QByteArray("来自于：中国 河北 廊坊市 电信") << true;
        QTest::newRow("two words only") << QByteArray("来自于：中国 广东") << true;
        QTest::newRow("no marker") << QByteArray("当前 IP：1.2.3.4") << false;
        QTest::newRow("no such service") << QByteArray() << false;
    }

    void unusableLocationStoresNothing()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, cityLookup);
        WeatherFixture f;
        if (line.isEmpty())
            QFile::remove(f.server.dataDir() + "/weather/iplocation.txt");
        else
            f.server.writeDataFile("weather/iplocation.txt", line);
        WeatherManager* m = f.manager();
        QSignalSpy failed(m, &WeatherManager::locationFailed);
        QSignalSpy ready(m, &WeatherManager::locationReady);
        m->setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
        QTest::qWait(700);   // past the location time-out: still one failure
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ready.count(), 0);
        QVERIFY(!m->hasDistrict());
        QCOMPARE(f.configFile()["districtId"].toString(), QString());
        QCOMPARE(f.profile.logText().contains("FAIL: city not found in map"), cityLookup);
        QCOMPARE(f.weatherQueries(), 0);
    }

    void lateLocationIsStillUsed()
    {
        WeatherFixture f;
        f.server.setDelay("/iplocation", 1200);
        WeatherManager* m = f.manager();
        const QStringList* seen = recordSignals(m);
        m->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(seen->contains("weatherUpdated"), 10000);
        QCOMPARE(seen->mid(0, 3), (QStringList{"locationFailed", "locationReady", "districtListReady"}));
        QCOMPARE(m->currentDistrict().id, kLuohu);
    }

    void goodReadingIsSavedAndAnnounced()
    {
        WeatherFixture f;
        WeatherManager* m = f.manager();
        QSignalSpy updated(m, &WeatherManager::weatherUpdated);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
        const WeatherData w = updated.at(0).at(0).value<WeatherData>();
        QVERIFY(w.valid);
        QCOMPARE(w.text, QString("晴"));
        QCOMPARE(w.temp, -3);
        QCOMPARE(w.feelsLike, 27);
        QCOMPARE(w.windDir, QString("东南风"));
        QCOMPARE(w.windScale, QString("2"));
        QCOMPARE(w.humidity, 58);
        QCOMPARE(w.obsTime, QString("2024-05-01T10:10+08:00"));
        const QJsonObject cached = f.configFile()["weather"].toObject();
        QCOMPARE(cached["type"].toString(), QString("晴"));
        QCOMPARE(cached["temp"].toInt(), -3);
        QCOMPARE(cached["updateTime"].toString(), w.obsTime);
        QVERIFY(cached["valid"].toBool());

        // Read back at the next start.
        Core::Singleton<WeatherManager>::reset();
        WeatherManager* again = f.manager();
        QSignalSpy errors(again, &WeatherManager::weatherError);
        f.server.setStatus("/v7/weather/now", 500);
        again->start();
        QVERIFY(again->isEnabled());
        QCOMPARE(again->currentDistrict().name, QString("罗湖区"));
        QCOMPARE(again->currentWeather().temp, -3);
        QCOMPARE(again->districtNames().size(), 8);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    }

    void keyTravelsOnStandardInputOnly()
    {
        WeatherFixture f;
        WeatherManager* m = f.manager();
        QSignalSpy updated(m, &WeatherManager::weatherUpdated);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
        QCOMPARE(f.server.requests().last().query.value("key"), QString::fromLatin1(kKey));
        QCOMPARE(f.curlRuns(), (QList<QStringList>{{"-q", "-s", "--compressed", "--max-time", "1", "--max-filesize",
                                                    "1M", "--proto", "=http,https", "-K", "-"}}));
        const QString log = f.profile.logText();
        QVERIFY(log.contains("running: curl with " + f.server.baseUrl() + "/v7/weather/now?location=" + kLuohu +
                             "&key=***"));
        QVERIFY(!log.contains(QString::fromLatin1(kKey)));
    }

    void ownKeyWinsOverTheDefault()
    {
        WeatherFixture f;
        Core::ConfigManager::instance()->setWeatherApiKey("not-the-key");
        QVERIFY(!Core::ConfigManager::instance()->stored(Core::Keys::weatherApiKey).toString().contains("not-the-key"));
        WeatherManager* m = f.manager();
        QSignalSpy errors(m, &WeatherManager::weatherError);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
        QCOMPARE(errors.at(0).at(0).toString(), QString("Weather API error: 401"));
        QCOMPARE(f.server.requests().last().query.value("key"), QString("not-the-key"));
        QVERIFY(!f.profile.logText().contains("not-the-key"));
    }

    void failedQueryLeavesTheReading_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong key") << "key" << QByteArray() << "Weather API error: 401";
        QTest::newRow("array") << "" << QByteArray("[1, 2]") << "Weather API error: ";
        QTest::newRow("status 500 with an error body") << "500" << QByteArray() << "Weather API error: ";
        QTest::newRow("not JSON") << "" << QByteArray("<html>") << "Weather update failed";
        QTest::newRow("empty 200") << "" << QByteArray("") << "Weather update failed";
        QTest::newRow("truncated") << "truncate" << QByteArray() << "Weather update failed";
        QTest::newRow("stalled past the limit") << "stall" << QByteArray() << "Weather update failed";
        QTest::newRow("oversized") << "oversize" << QByteArray() << "Weather update failed";
        QTest::newRow("no host") << "host" << QByteArray() << "Weather update failed";
    }

    void failedQueryLeavesTheReading()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        WeatherFixture f;
        WeatherManager* m = f.manager();
        QSignalSpy updated(m, &WeatherManager::weatherUpdated);
        QSignalSpy errors(m, &WeatherManager::weatherError);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);

        if (fault == "key")
            qputenv(Env::WeatherKey, "wrong");
        else if (fault == "500")
            f.server.setStatus("/v7/weather/now", 500);
        else if (fault == "truncate")
            f.server.setTruncated("/v7/weather/now");
        else if (fault == "stall")
            f.server.setDelay("/v7/weather/now", 4000);
        else if (fault == "oversize")
            f.server.setOversized("/v7/weather/now", 3 * WeatherManager::kMaxWeatherBytes);
        else if (fault == "host")
            qputenv(Env::WeatherHost, "");
        else
            f.server.writeDataFile("weather/" + kLuohu + ".json", body);
        const int queries = f.weatherQueries();
        m->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
        QCOMPARE(errors.at(0).at(0).toString(), message);
        QCOMPARE(f.weatherQueries(), queries + (fault == "host" ? 0 : 1));
        // No late update follows the error.
        QTest::qWait(100);
        QCOMPARE(updated.count(), 1);
        QVERIFY(m->currentWeather().valid);
        QCOMPARE(m->currentWeather().temp, -3);
        QCOMPARE(f.configFile()["weather"].toObject()["temp"].toInt(), -3);
        QTRY_VERIFY(m->findChildren<QProcess*>().isEmpty());
    }

    void replyWithoutReadingIsAnEmptyValidOne()
    {
        WeatherFixture f;
        f.server.writeDataFile("weather/" + kLuohu + ".json", R"({"code":"200","now":{"temp":24,"humidity":"5.5"}})");
        WeatherManager* m = f.manager();
        QSignalSpy updated(m, &WeatherManager::weatherUpdated);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
        WeatherData w = m->currentWeather();
        QVERIFY(w.valid);
        QCOMPARE(w.temp, 0);
        QCOMPARE(w.humidity, 0);
        f.server.writeDataFile("weather/" + kLuohu + ".json", R"({"code":"200"})");
        m->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, 10000);
        w = updated.at(1).at(0).value<WeatherData>();
        QVERIFY(w.valid);
        QVERIFY(w.text.isEmpty() && w.windDir.isEmpty() && w.obsTime.isEmpty());
        QVERIFY(f.configFile()["weather"].toObject()["valid"].toBool());
    }

    void stuckCurlIsEnded()
    {
        WeatherFixture f(true);
        WeatherManager* m = f.manager();
        QSignalSpy errors(m, &WeatherManager::weatherError);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
        QCOMPARE(errors.at(0).at(0).toString(), QString("Weather update failed"));
        QTRY_VERIFY(m->findChildren<QProcess*>().isEmpty());
        QCOMPARE(f.curlPids().size(), 1);
        QCOMPARE(::kill(pid_t(f.curlPids().first()), 0), -1);
    }

    void missingCurlIsReported()
    {
        WeatherFixture f;
        QTemporaryDir empty;
        qputenv("PATH", QFile::encodeName(empty.path()));
        WeatherManager* m = f.manager();
        QSignalSpy errors(m, &WeatherManager::weatherError);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
        QCOMPARE(errors.at(0).at(0).toString(), QString("Weather update failed"));
        QTRY_VERIFY(m->findChildren<QProcess*>().isEmpty());
        // No second error follows.
        QTest::qWait(100);
        QCOMPARE(errors.count(), 1);
    }

    void oneRefreshAfterTheTimer()
    {
        WeatherFixture f;
        WeatherManager::Timing timing;
        timing.refreshMs = 400;
        f.manager()->setTiming(timing);
        QSignalSpy updated(f.manager(), &WeatherManager::weatherUpdated);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, 10000);
        // Past three refresh periods: the timer fires once only.
        QTest::qWait(1200);
        QCOMPARE(f.weatherQueries(), 2);
        QCOMPARE(updated.count(), 2);
    }

    void switchedOffForgetsTheReadingButNotTheFile()
    {
        WeatherFixture f;
        WeatherManager* m = f.manager();
        QSignalSpy updated(m, &WeatherManager::weatherUpdated);
        f.enableWithDistrict();
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
        m->setEnabled(false);
        m->setEnabled(false);
        QVERIFY(!m->currentWeather().valid);
        QCOMPARE(m->currentWeather().text, QString());
        const QJsonObject saved = f.configFile();
        QVERIFY(!saved["enabled"].toBool());
        QVERIFY(saved["weather"].toObject()["valid"].toBool());
        QCOMPARE(saved["weather"].toObject()["temp"].toInt(), -3);
        m->refresh();
        // Switched off: nothing may be asked in this spell.
        QTest::qWait(300);
        QCOMPARE(f.weatherQueries(), 1);
    }

    void districtListFollowsTheStoredCity()
    {
        WeatherFixture f;
        WeatherManager* m = f.manager();
        QSignalSpy lists(m, &WeatherManager::districtListReady);
        m->setDistrict("101280102", "天河区", "广州市", "广东");
        m->setEnabled(true);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(m->districtIds().size(), 10);
        QCOMPARE(m->currentDistrict().id, QString("101280102"));
        // A city the table lacks keeps the list, and the chosen district stays whatever the list holds.
        m->setDistrict("101010100", "北京", "北京", "北京");
        m->refresh();
        QCOMPARE(lists.count(), 1);
        QCOMPARE(m->districtIds().size(), 10);
        QCOMPARE(m->currentDistrict().name, QString("北京"));
        QVERIFY(f.profile.logText().contains("populateDistrictList: key '北京' not in district map"));
    }

    void unreadableConfigurationIsSetAside()
    {
        WeatherFixture f;
        const QString path = Core::ConfigManager::instance()->dataDir() + "/weather_config.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"enabled\": tru");
        file.close();
        WeatherManager* m = f.manager();
        m->start();
        QVERIFY(!m->isEnabled());
        QVERIFY(QFileInfo::exists(path + ".bad"));
        m->setDistrict(kLuohu, "罗湖区", "深圳市", "广东");
        QCOMPARE(f.configFile()["districtId"].toString(), kLuohu);
        QCOMPARE(f.weatherQueries(), 0);
    }

    void displayNameDropsOnlyTheSuffix_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("shown");
        QTest::newRow("suffix") << "深圳市" << "深圳";
        QTest::newRow("no suffix") << "北京" << "北京";
        QTest::newRow("three characters") << "哈尔滨" << "哈尔滨";
        QTest::newRow("the suffix alone") << "市" << "市";
    }

    void displayNameDropsOnlyTheSuffix()
    {
        QFETCH(QString, city);
        QFETCH(QString, shown);
        QCOMPARE(WeatherManager::displayName(city), shown);
    }

    void addressesAreMaskedInTheLog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("v4") << "当前 IP：203.0.113.47 来自于：中国" << "当前 IP：203.0.113.x 来自于：中国";
        QTest::newRow("v6") << "IP: 2001:db8::1f 来自于：" << "IP: 2001:db8::x 来自于：";
        QTest::newRow("none") << "来自于：中国 广东 深圳市" << "来自于：中国 广东 深圳市";
    }

    void addressesAreMaskedInTheLog()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(WeatherManager::withoutAddress(text), masked);
    }
};

MB_TEST_MAIN(WeatherManagerTest)
#include "WeatherManagerTest.moc"
