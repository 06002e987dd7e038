#include "stats/StatsPosters.h"
#include "stats/StatsWording.h"
#include "tests/support/TestProfile.h"

#include <QtTest>

using Rows = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(UsageDay)

namespace {

UsageToday todayWith(int keys, int chars, int night)
{
    UsageToday t;
    t.totalKeys = keys;
    t.copy = 3;
    t.paste = 4;
    t.cut = 1;
    t.click = 9;
    t.charCount = chars;
    t.nightKeys = night;
    t.activeSeconds = 179;
    return t;
}

UsageDay pastDay(const QString& date, int keys, int copy = 0)
{
    UsageDay d;
    d.date = date;
    d.totalKeys = keys;
    d.copy = copy;
    return d;
}

// Saturday; its week began on Monday 2026-03-09.
const QDate kToday(2026, 3, 14);

} // namespace

class StatsPostersTest : public QObject
{
    Q_OBJECT
private slots:
    void todayPosterFields()
    {
        const PosterSpec spec = todayPoster(todayWith(1234, 20, 0));
        QCOMPARE(spec.title, QString("我的积累 · 今日"));
        QCOMPARE(spec.bigValue, QString("1234"));
        QCOMPARE(spec.bigLabel, QString("今日按键"));
        const Rows rows{{"复制", "3"}, {"粘贴", "4"}, {"剪切", "1"}, {"点击", "9"}, {"打字字数", "20 字"},
                        {"今日活跃", "2 分钟"}};
        QCOMPARE(spec.rows, rows);
    }

    void todayFooter_data()
    {
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("night");
        QTest::addColumn<QString>("footer");
        QTest::newRow("night wins over characters") << 800 << 1 << "深夜还这么拼，要注意休息哦~";
        QTest::newRow("499 characters") << 499 << 0 << "今天按了这么多键，糯糯为你骄傲~";
        QTest::newRow("500 characters") << 500 << 0 << "又是元气满满的一天，继续保持哦~";
    }

    void todayFooter()
    {
        QFETCH(int, chars);
        QFETCH(int, night);
        QTEST(todayPoster(todayWith(10, chars, night)).footer, "footer");
    }

    void weekChange_data()
    {
        QTest::addColumn<qint64>("thisWeek");
        QTest::addColumn<qint64>("lastWeek");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fewer") << qint64(150) << qint64(200) << "▼ 25%";
        QTest::newRow("half a percent less truncates to zero") << qint64(199) << qint64(200) << "▲ 0%";
        QTest::newRow("one and a half less") << qint64(197) << qint64(200) << "▼ 1%";
        QTest::newRow("more, truncated") << qint64(333) << qint64(200) << "▲ 66%";
        QTest::newRow("no last week") << qint64(50) << qint64(0) << "";
    }

    void weekChange()
    {
        QFETCH(qint64, thisWeek);
        QFETCH(qint64, lastWeek);
        QTEST(weekChangeText(thisWeek, lastWeek), "expected");
    }

    void historyWithoutHistory()
    {
        const PosterSpec spec = historyPoster(UsageToday{}, {}, kToday);
        QCOMPARE(spec.title, QString("我的积累 · 历史"));
        QCOMPARE(spec.bigValue, QString("0"));
        QCOMPARE(spec.bigLabel, QString("本周按键"));
        const Rows rows{{"较上周", "首个周报周"}, {"历史最猛", "今天 · 0 次"}, {"累计记录", "1 天"},
                        {"累计按键", "0 次"}, {"累计复制", "0 次"}};
        QCOMPARE(spec.rows, rows);
        QCOMPARE(spec.footer, QString("1 天来，糯糯陪你记下每个瞬间~"));
    }

    void historySumsWeeksAndFindsTheBestDay_data()
    {
        QTest::addColumn<QList<UsageDay>>("history");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("bigValue");

        // Today 100 (copy 3). This week: Monday 50; last week: 03-02..03-08; older days count only in the totals.
        QTest::newRow("weeks compared")
            << QList<UsageDay>{pastDay("2026-03-09", 50, 1), pastDay("2026-03-08", 80), pastDay("2026-03-02", 40),
                               pastDay("2026-03-01", 999, 5)}
            << Rows{{"较上周", "▲ 25%"}, {"历史最猛", "03-01 周日 · 999 次"}, {"累计记录", "5 天"},
                    {"累计按键", "1269 次"}, {"累计复制", "9 次"}}
            << "150";
        QTest::newRow("a tie keeps today")
            << QList<UsageDay>{pastDay("2026-03-13", 100)}
            << Rows{{"较上周", "首个周报周"}, {"历史最猛", "今天 · 100 次"}, {"累计记录", "2 天"},
                    {"累计按键", "200 次"}, {"累计复制", "3 次"}}
            << "200";
        QTest::newRow("unparsable date still counts")
            << QList<UsageDay>{pastDay("someday", 500, 2), pastDay("2026-03-05", 120)}
            << Rows{{"较上周", "▼ 16%"}, {"历史最猛", "someday · 500 次"}, {"累计记录", "3 天"},
                    {"累计按键", "720 次"}, {"累计复制", "5 次"}}
            << "100";
    }

    void historySumsWeeksAndFindsTheBestDay()
    {
        QFETCH(QList<UsageDay>, history);
        QFETCH(Rows, rows);
        const PosterSpec spec = historyPoster(todayWith(100, 0, 0), history, kToday);
        QCOMPARE(spec.rows, rows);
        QTEST(spec.bigValue, "bigValue");
        QCOMPARE(spec.footer, QStringLiteral("%1 天来，糯糯陪你记下每个瞬间~").arg(history.size() + 1));
    }

    void companionPoster_data()
    {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("diaryStreak");
        QTest::addColumn<QPair<QString, QString>>("lastRow");
        QTest::addColumn<QString>("footer");
        QTest::newRow("first day") << 1 << 0 << qMakePair(QString("今日互动"), QString("7 分"))
                                   << "忙了一天，糯糯一直都在你身边~";
        QTest::newRow("streak of two, diary streak") << 2 << 3 << qMakePair(QString("连续写日记"), QString("3"))
                                                     << "已经连续 2 天有糯糯陪伴啦~";
    }

    void companionPoster()
    {
        QFETCH(int, streak);
        QFETCH(int, diaryStreak);
        CompanionFigures figures;
        figures.daysTogether = daysTogether(QDate(2026, 3, 4), kToday);
        figures.streak = streak;
        figures.activeMinutes = 12;
        figures.chats = 5;
        figures.reminders = 2;
        figures.points = 340;
        figures.diaryStreak = diaryStreak;
        figures.interactionPoints = 7;
        const PosterSpec spec = ::companionPoster(figures);
        QCOMPARE(spec.title, QString("我的积累 · 陪伴"));
        QCOMPARE(spec.bigValue, QString("11"));
        QCOMPARE(spec.bigLabel, QString("和糯糯一起的天数"));
        QCOMPARE(spec.rows.size(), 6);
        QCOMPARE(spec.rows.at(0), qMakePair(QString("连续使用"), QStringLiteral("%1 天").arg(streak)));
        QCOMPARE(spec.rows.at(4), qMakePair(QString("攒下的积分"), QString("340 分")));
        QTEST(spec.rows.last(), "lastRow");
        QTEST(spec.footer, "footer");
        QCOMPARE(daysTogether(QDate(), kToday), 1);
    }
};

MB_TEST_MAIN(StatsPostersTest)
#include "StatsPostersTest.moc"
