#include "companion/NeedSystem.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "stats/HistoryBars.h"
#include "stats/MoodCurve.h"
#include "stats/StatsPanel.h"
#include "stats/StatsWording.h"
#include "stats/UsageStats.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

// Fixture days lie around Saturday 2026-03-14 (its week began Monday 03-09).
class StatsPanelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static QString day(int offset) { return QDate(2026, 3, 14).addDays(offset).toString(Qt::ISODate); }

    static void writeJsonFile(const QString& path, const QJsonDocument& doc)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(doc.toJson());
    }

    // stats.json with today's presses and past days of (offset, presses).
    static void writeStats(int todayKeys, const QList<QPair<int, int>>& past, const QJsonArray& keys = {})
    {
        QJsonArray history;
        for (const auto& [offset, presses] : past)
            history.append(QJsonObject{{"date", day(offset)}, {"totalKeys", presses}, {"click", 1},
                                       {"activeSeconds", 120}, {"charCount", 10}});
        writeJsonFile(UsageStats::statsFilePath(),
                      QJsonDocument(QJsonObject{{"date", day(0)}, {"totalKeys", todayKeys}, {"charCount", 1200},
                                                {"nightKeys", 0}, {"keys", keys}, {"history", history}}));
    }

    static bool near(const QColor& a, const QColor& b)
    {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
    }

    static int tableRows(const QLabel* label) { return label->text().count(QStringLiteral("<tr>")); }

    static QImage render(QWidget* widget)
    {
        QImage image(widget->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        widget->render(&image);
        return image;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
        qunsetenv("MB_WALLPAPER_SPIKE");
    }

    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
        qunsetenv("MB_WALLPAPER_SPIKE");
    }

    void weekComparison_data()
    {
        QTest::addColumn<qint64>("thisWeek");
        QTest::addColumn<qint64>("lastWeek");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fewer") << qint64(150) << qint64(200) << QString("较上周 ▼ 25%");
        QTest::newRow("equal") << qint64(200) << qint64(200) << QString("较上周 ▲ 0%");
        QTest::newRow("truncated") << qint64(201) << qint64(200) << QString("较上周 ▲ 0%");
        QTest::newRow("doubled") << qint64(400) << qint64(200) << QString("较上周 ▲ 100%");
        QTest::newRow("no last week") << qint64(50) << qint64(0) << QString("首个周报周，下周来对比~");
    }

    void weekComparison()
    {
        QFETCH(qint64, thisWeek);
        QFETCH(qint64, lastWeek);
        QTEST(weekCompareText(thisWeek, lastWeek), "expected");
    }

    void weeklyReportSumsThisWeekAgainstLastWeek()
    {
        // This week: today 50 + Monday 100; last week: 120 + 80; two weeks ago is ignored.
        writeStats(50, {{-5, 100}, {-6, 120}, {-12, 80}, {-13, 999}});
        StatsPanel panel;
        QCOMPARE(panel.m_weekTotalLabel->text(), QString("150"));
        QCOMPARE(panel.m_weekCompareLabel->text(), QString("较上周 ▼ 25%"));
        QCOMPARE(panel.m_weekBestLabel->text(), QString("★ 最猛：03-09，100 次"));
        QCOMPARE(panel.m_weekActiveLabel->text(), QString("活跃 2 分钟"));
        QCOMPARE(panel.m_weekCharsLabel->text(), QString("输入约 1210 字"));
        QCOMPARE(panel.m_weekClickLabel->text(), QString("点击 1 次"));
    }

    void freshInstallShowsTheEmptyTexts()
    {
        StatsPanel panel;
        QCOMPARE(panel.m_totalLabel->text(), QString("0"));
        QCOMPARE(panel.m_copyLabel->text(), QString("复制:0"));
        QCOMPARE(panel.m_clickLabel->text(), QString("点击:0"));
        QCOMPARE(panel.m_charsRemark->text(), QString("今日输入约 0 字"));
        QVERIFY(panel.m_topKeyRemark->text().isEmpty());
        QVERIFY(panel.m_nightRemark->text().isEmpty());
        QCOMPARE(tableRows(panel.m_rankingLabel), 0);
        QCOMPARE(panel.m_weekTotalLabel->text(), QString("0"));
        QCOMPARE(panel.m_weekCompareLabel->text(), QString("首个周报周，下周来对比~"));
        QVERIFY(panel.m_weekBestLabel->text().isEmpty());
        QCOMPARE(panel.m_bestDayLabel->text(), QString("还没有历史数据，从明天开始记录哦~"));
        QVERIFY(panel.m_trendBox->isHidden());
        QCOMPARE(panel.m_daysValue->text(), QString("第 1 天"));
        QCOMPARE(panel.m_emotionValue->text(), QString("—"));
        QCOMPARE(panel.m_checkProgress->text(), QString("今天已完成 0 / 4，继续加油~"));
        QVERIFY(!panel.m_moodPlaceholder->isHidden());
    }

    void todayWinsABestDayTie()
    {
        writeStats(300, {{-1, 300}, {-2, 100}});
        StatsPanel panel;
        QCOMPARE(panel.m_bestDayLabel->text(), QString("★ 历史最高：今天，按键 300 次"));
        QVERIFY(panel.m_historyTable->text().contains("★ 今天"));
        QVERIFY(!panel.m_historyTable->text().contains("★ 03-13"));

        writeStats(10, {{-1, 300}, {-2, 300}});
        StatsPanel older;
        QCOMPARE(older.m_bestDayLabel->text(), QString("★ 历史最高：03-13 周五，按键 300 次"));
    }

    void twentyDaysGiveFourteenBarsAndTwentyRows()
    {
        QList<QPair<int, int>> past;
        for (int i = 1; i <= 19; ++i)
            past.append({-i, i * 10});
        writeStats(5, past);
        StatsPanel panel;
        const QList<HistoryBars::Bar>& bars = panel.m_historyBars->bars();
        QCOMPARE(bars.size(), 14);
        QCOMPARE(bars.first().label, QString("03-01"));
        QCOMPARE(bars.last().date, QDate(2026, 3, 14));
        QCOMPARE(bars.last().value, 5);
        QCOMPARE(tableRows(panel.m_historyTable), 20);
        QVERIFY(!panel.m_trendBox->isHidden());
        QCOMPARE(panel.m_historyBars->tooltipText(13), QString("03-14 周六 · 5 次"));
    }

    void rankingAndRemarks()
    {
        QJsonArray keys;
        for (int i = 0; i < 24; ++i)
            keys.append(QJsonObject{{"k", 0x41 + i}, {"c", i + 1}});
        keys.append(QJsonObject{{"k", 0x60}, {"c", 100}});   // keypad 0 on top
        writeStats(400, {}, keys);
        StatsPanel panel;
        QCOMPARE(tableRows(panel.m_rankingLabel), 10);
        QVERIFY(panel.m_rankingLabel->text().contains("<td style='width:80px;'>Key</td>"));
        QCOMPARE(panel.m_topKeyRemark->text(), QString("今天按了不少键，辛苦啦~"));
        QCOMPARE(panel.m_charsRemark->text(), QString("今日输入约 1200 字，够写 2 篇小作文了~"));
    }

    void keyNamesAndRemarks()
    {
        QCOMPARE(keyName('Q'), QString("Q"));
        QCOMPARE(keyName('7'), QString("7"));
        QCOMPARE(keyName(0x67), QString("Key"));
        QCOMPARE(keyName(8), QString("Back"));
        QCOMPARE(topKeyRemark('Q'), QString("『Q』是你按得最多的键~"));
        QCOMPARE(topKeyRemark('W'), QString("W 键按得最多，前进键忠实用户~"));
        QCOMPARE(topKeyRemark(0x74), QString("今天按了不少键，辛苦啦~"));
        QCOMPARE(topKeyRemark('5'), QString("今天按了不少键，辛苦啦~"));
        QCOMPARE(weekdayName(7), QString("周日"));
        QVERIFY(weekdayName(0).isEmpty());
    }

    void panelAfterUnsavedPressesKeepsThem()
    {
        UsageStats::startSession();
        for (int i = 0; i < 5; ++i)
            UsageStats::recordKey('A', false, false, false);
        StatsPanel panel;
        QCOMPARE(UsageStats::today().totalKeys, 5);
        QCOMPARE(panel.m_totalLabel->text(), QString("5"));
    }

    void companionFigures()
    {
        config()->write(Core::Keys::firstRunDate, QDate(2026, 3, 4));
        config()->write(Core::Keys::streak, 3);
        writeJsonFile(Core::DiaryManager::filePath(),
                      QJsonDocument(QJsonArray{QJsonObject{{"date", day(0)}, {"emotion", "happy"}},
                                               QJsonObject{{"date", day(-6)}, {"emotion", "happy"}},
                                               QJsonObject{{"date", day(-2)}, {"emotion", ""}},
                                               QJsonObject{{"date", day(-7)}, {"emotion", "low"}}}));
        StatsPanel panel;
        QCOMPARE(panel.m_daysValue->text(), QString("第 11 天"));
        QCOMPARE(panel.m_streakValue->text(), QString("3 天"));
        QCOMPARE(panel.m_emotionValue->text(), QString("开心2 · 未知1"));
        QCOMPARE(panel.m_satietyValue->text(), QString("%1 / 100").arg(Core::NeedSystem::instance()->satiety()));
    }

    void checkinMarks()
    {
        config()->write(Core::Keys::dailyReadDate, QDate(2026, 3, 14));
        config()->write(Core::Keys::moodLastDate, QDate(2026, 3, 14));
        config()->write(Core::Keys::pomoDate, QDate(2026, 3, 13));
        config()->setStored(Core::Keys::tasksDone.count, 2);
        config()->setStored(Core::Keys::tasksDone.date, QDate(2026, 3, 13));
        StatsPanel panel;
        QCOMPARE(panel.m_readMark->text(), QString("✓"));
        QVERIFY(panel.m_readMark->styleSheet().contains("#27ae60"));
        QCOMPARE(panel.m_moodMark->text(), QString("✓"));
        QCOMPARE(panel.m_taskMark->text(), QString("○"));   // done yesterday only
        QVERIFY(panel.m_taskMark->styleSheet().contains("#ccc"));
        QCOMPARE(panel.m_pomoMark->text(), QString("○"));
        QCOMPARE(panel.m_checkProgress->text(), QString("今天已完成 2 / 4，继续加油~"));

        config()->setStored(Core::Keys::tasksDone.date, QDate(2026, 3, 14));
        config()->write(Core::Keys::pomoDate, QDate(2026, 3, 14));
        panel.refresh();
        QCOMPARE(panel.m_checkProgress->text(), QString("今天已完成 4 / 4，继续加油~"));
    }

    void moodCurve()
    {
        config()->setStored(Core::Keys::moodHistory, QStringList{day(-1) + ":15", "junk", ":3", day(0) + ":x"});
        StatsPanel panel;
        QVERIFY(!panel.m_moodPlaceholder->isHidden());
        QVERIFY(panel.m_moodCurve->points().isEmpty());

        QStringList history;
        for (int i = 89; i >= 0; --i)
            history << day(-i) + QStringLiteral(":%1").arg(i == 0 ? 20 : 1);
        config()->setStored(Core::Keys::moodHistory, history);
        panel.refresh();
        QVERIFY(panel.m_moodPlaceholder->isHidden());
        QCOMPARE(panel.m_moodCurve->points().size(), 90);

        MoodCurve curve;
        curve.setPoints(panel.m_moodCurve->points());
        curve.resize(216, 90);
        const QImage image = render(&curve);
        // Today at the right edge of the plot (x 208), level 20 at the top (y 8): a radius-5 pink dot.
        QCOMPARE(image.pixelColor(208, 8), moodColor(20));
        QVERIFY(near(image.pixelColor(208, 11), moodColor(20)));   // inside radius 5, outside radius 3
        QVERIFY(!near(image.pixelColor(8, 75), moodColor(1)));     // the other dots have radius 3
        // 60 days back is the left edge (x 8), level 1 at the bottom (y 78); 61 days back lies outside.
        QCOMPARE(image.pixelColor(8, 78), moodColor(1));
        QCOMPARE(moodColor(15), QColor(124, 174, 110));
        QCOMPARE(moodColor(17), QColor(217, 184, 77));
    }

    void dayChangeWithThePanelOpen()
    {
        writeStats(42, {});
        StatsPanel panel;
        QCOMPARE(panel.m_totalLabel->text(), QString("42"));
        QTimer* timer = panel.m_refreshTimer;
        QCOMPARE(timer->interval(), 3000);
        QVERIFY(timer->isActive());
        m_clock->setWall(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 5)));
        QTRY_COMPARE_WITH_TIMEOUT(panel.m_totalLabel->text(), QString("0"), 3500);
        QVERIFY(panel.m_historyTable->text().contains("03-14 周六"));
    }

    void navigation()
    {
        StatsPanel panel;
        QCOMPARE(panel.m_pages->count(), 6);
        QCOMPARE(panel.m_pages->currentIndex(), 0);
        panel.m_navGroup->button(2)->click();
        QCOMPARE(panel.m_pages->currentIndex(), 2);
        panel.m_navGroup->button(5)->click();
        QCOMPARE(panel.m_pages->currentIndex(), 5);
        panel.onNavClicked(9);
        QCOMPARE(panel.m_pages->currentIndex(), 5);
        panel.m_historyButton->click();
        QCOMPARE(panel.m_keyViews->currentIndex(), 1);
        QVERIFY(!panel.m_todayButton->isChecked());
        QVERIFY(panel.testAttribute(Qt::WA_DeleteOnClose));
    }

    void background_data()
    {
        QTest::addColumn<QString>("spike");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("corner");

        const QColor grey(234, 234, 232);
        QTest::newRow("scheme skin") << "rain_blue" << "" << QColor();
        QTest::newRow("plain room") << "off" << "grey_nest" << grey;
        QTest::newRow("unknown room") << "off" << "no_such_room" << QColor();
        QTest::newRow("gallery not unlocked") << "off" << "gallery:g1" << QColor();
        QTest::newRow("gallery unlocked") << "off" << "gallery:g1+" << QColor();
        QTest::newRow("room art") << "off" << "warm_bedroom" << QColor();
    }

    void background()
    {
        QFETCH(QString, spike);
        QFETCH(QString, background);
        qputenv("MB_WALLPAPER_SPIKE", spike.toUtf8());
        QString value = background;
        if (value.endsWith('+')) {
            value.chop(1);
            QImage red(40, 40, QImage::Format_RGB32);
            red.fill(Qt::red);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            red.save(&buffer, "PNG");
            Core::GalleryItem item;
            item.id = "g1";
            Core::GalleryStore::instance()->setCatalog({item});
            Core::GalleryStore::instance()->storeImage("g1", true, buffer.data());
            QVERIFY(config()->unlockGalleryItem("g1", 1, QDate(2030, 1, 1)));
        }
        if (!value.startsWith("gallery:"))
            config()->setStored(Core::Keys::ownedSkins, QStringList{value});
        config()->setSkinBackground(value);

        StatsPanel panel;
        panel.resize(420, 500);
        const QImage image = render(&panel);
        image.save(QStringLiteral("/tmp/i44_bg_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
        const QColor pixel = image.pixelColor(200, 495);   // below the pages' content
        if (spike == "rain_blue") {
            // The scheme's colour under a white veil of alpha 110.
            QVERIFY(pixel.red() > 235 && pixel.blue() > 245);
        } else if (background == "grey_nest" || background == "no_such_room") {
            QVERIFY2(qAbs(pixel.red() - 216) <= 2 && qAbs(pixel.green() - 216) <= 2, qPrintable(pixel.name()));
        } else if (background == "gallery:g1+") {
            // Red under white at alpha 200: 255, 200 * 255 / 255 blended.
            QCOMPARE(pixel.red(), 255);
            QVERIFY2(qAbs(pixel.green() - 200) <= 2, qPrintable(pixel.name()));
        } else if (background == "warm_bedroom") {
            QVERIFY(pixel.red() >= 200 && pixel.green() >= 200);   // a veiled picture, not the grey gradient
            QVERIFY(pixel != QColor(216, 216, 214));
        } else {
            QCOMPARE(pixel, panel.palette().color(QPalette::Window));
        }
    }
};

MB_TEST_MAIN(StatsPanelTest)
#include "StatsPanelTest.moc"
