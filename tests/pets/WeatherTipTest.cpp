#include "pets/WeatherTip.h"
#include "tests/support/TestProfile.h"

using Desktop::weatherGreeting;
using Desktop::weatherTip;

class WeatherTipTest : public QObject
{
    Q_OBJECT

    static WeatherData report(const QString& text, int temp, int feels, const QString& scale, int humidity)
    {
        WeatherData d;
        d.text = text;
        d.temp = temp;
        d.feelsLike = feels;
        d.windDir = QStringLiteral("东北风");
        d.windScale = scale;
        d.humidity = humidity;
        d.valid = true;
        return d;
    }

private slots:
    void tips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("temp");
        QTest::addColumn<int>("feels");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("humidity");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("score");
        QTest::newRow("typhoon beats rain") << "台风暴雨" << 25 << 25 << "3" << 50 << 10
                                            << "台风来了！外面风大雨大，尽量不要出门~" << 120;
        QTest::newRow("rain in the evening") << "小雨" << 20 << 20 << "2" << 50 << 18
                                             << "外面还在下雨，主人回家注意安全，记得带伞~" << 100;
        QTest::newRow("rain by day") << "小雨" << 20 << 20 << "2" << 50 << 20
                                     << "外面在下雨，主人出门记得带伞哦~" << 90;
        QTest::newRow("blizzard counts as rain") << "暴雪" << -5 << -5 << "2" << 50 << 9
                                                 << "外面在下雨，主人出门记得带伞哦~" << 90;
        QTest::newRow("hot") << "晴" << 36 << 38 << "1" << 40 << 13 << "今天好热呀！36℃，主人多喝水，小心中暑~" << 80;
        QTest::newRow("windy and colder") << "多云" << 12 << 6 << "7" << 40 << 9
                                          << "外面风好大，7级，出门注意安全！\n实际12℃，但体感6℃，有风感觉更冷~" << 70;
        QTest::newRow("wind scale not a number") << "晴" << 20 << 20 << "大" << 50 << 9 << "" << 0;
        QTest::newRow("cold") << "晴" << 3 << 2 << "1" << 50 << 9 << "今天好冷！才3℃，主人多穿件衣服别感冒了~" << 60;
        QTest::newRow("dry") << "晴" << 20 << 20 << "1" << 15 << 9 << "今天好干燥，主人要多喝水呀！" << 30;
        QTest::newRow("feels hotter only") << "晴" << 28 << 33 << "1" << 50 << 9
                                           << "实际28℃，但体感33℃，闷闷的感觉更热了~" << 20;
        QTest::newRow("nothing to say") << "晴" << 22 << 22 << "2" << 50 << 9 << "" << 0;
    }
    void tips()
    {
        QFETCH(QString, text);
        QFETCH(int, temp);
        QFETCH(int, feels);
        QFETCH(QString, scale);
        QFETCH(int, humidity);
        QFETCH(int, hour);
        QFETCH(QString, tip);
        QFETCH(int, score);
        const Desktop::WeatherTip got = weatherTip(report(text, temp, feels, scale, humidity), hour);
        QCOMPARE(got.text, tip);
        QCOMPARE(got.score, score);
    }

    void greetingFollowsTheHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("card");
        QTest::newRow("morning") << 6 << "~ 早上好！今天外面小雨，20℃，东北风 3~";
        QTest::newRow("afternoon") << 17 << "~ 下午好！今天外面小雨，20℃，东北风 3~";
        QTest::newRow("evening") << 18 << "~ 晚上好！今天外面小雨，20℃，东北风 3~";
        QTest::newRow("night") << 22 << "~ 夜深了，外面小雨，20℃，东北风 3~";
        QTest::newRow("small hours") << 5 << "~ 夜深了，外面小雨，20℃，东北风 3~";
    }
    void greetingFollowsTheHour()
    {
        QFETCH(int, hour);
        QFETCH(QString, card);
        QCOMPARE(weatherGreeting(report(QStringLiteral("小雨"), 20, 20, QStringLiteral("3"), 50), hour), card);
    }
};

MB_TEST_MAIN(WeatherTipTest)
#include "WeatherTipTest.moc"
