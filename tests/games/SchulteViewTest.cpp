#include "core/ConfigManager.h"
#include "games/RecordBurst.h"
#include "games/SchulteRound.h"
#include "games/SchulteView.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>

#include <algorithm>

namespace {
class Schulte : public SchulteView
{
public:
    using SchulteView::shareRows;
};

QString labelText(const QWidget* view, const char* name)
{
    const auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

int page(const QWidget* view)
{
    return view->findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex();
}

QString burstKind()
{
    QCoreApplication::processEvents();
    const QList<QWidget*> shown = Test::visibleTopLevels(QStringLiteral("recordBurst"));
    if (shown.size() != 1)
        return QString::number(shown.size());
    return dynamic_cast<RecordBurst*>(shown.first())->isBig() ? QStringLiteral("big") : QStringLiteral("small");
}
} // namespace

class SchulteViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Test::deleteTopLevels(QStringLiteral("recordBurst")); }

    void shuffleIsAPermutationAndSecondsHaveOneDecimal()
    {
        for (quint32 seed = 1; seed <= 50; ++seed) {
            QRandomGenerator rng(seed);
            QVector<int> numbers = SchulteRound::shuffledNumbers(64, rng);
            std::sort(numbers.begin(), numbers.end());
            for (int i = 0; i < 64; ++i)
                QCOMPARE(numbers[i], i + 1);
        }
        QCOMPARE(SchulteRound::seconds(12345), QStringLiteral("12.3"));
        QCOMPARE(SchulteRound::seconds(0), QStringLiteral("0.0"));
        QCOMPARE(SchulteRound::seconds(19960), QStringLiteral("20.0"));
    }

    void sizeIsKeptWithinFiveToEightAndEachSizeHasItsBest()
    {
        Test::TestProfile profile;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->setSchulteBestMs(5, 30000);
        config->setSchulteBestMs(6, 0);
        Schulte view;
        QCOMPARE(view.gridSize(), 6);
        QCOMPARE(labelText(&view, "playIntroBest"), QStringLiteral("最好成绩：还没玩过"));
        view.setGridSize(4);
        QCOMPARE(view.gridSize(), 5);
        QCOMPARE(labelText(&view, "playIntroBest"), QStringLiteral("最好成绩：30.0 秒"));
        view.setGridSize(9);
        QCOMPARE(view.gridSize(), 8);

        // A stored 0 is no record: the first round at 6 x 6 counts, earns the points and is stored there.
        Test::FakeClock clock;
        view.setGridSize(6);
        const int balance = config->pointsBalance();
        view.showPlayPage();
        QCOMPARE(view.findChildren<QPushButton*>().size() >= 36, true);
        clock.advanceMs(12345);
        view.probeTapInOrder(36);
        QCOMPARE(page(&view), 2);
        QCOMPARE(view.lastScore(), 12345);
        QCOMPARE(labelText(&view, "playScore"), QStringLiteral("用时 12.3 秒"));
        QCOMPARE(labelText(&view, "playResultBest"), QStringLiteral("最好成绩：12.3 秒"));
        QCOMPARE(labelText(&view, "playVerdict"), QStringLiteral("新纪录！+2 分"));
        QCOMPARE(config->pointsBalance() - balance, 2);
        QCOMPARE(config->schulteBestMs(6), 12345);
        QCOMPARE(config->schulteBestMs(5), 30000);
        QCOMPARE(burstKind(), QStringLiteral("0"));
        QCOMPARE(view.shareRows(view.lastScore()),
                 PlayGameView::ShareRows({{QStringLiteral("棋盘"), QStringLiteral("6 × 6")},
                                          {QStringLiteral("最好成绩"), QStringLiteral("12.3 秒")}}));

        view.setGridSize(5);
        QCOMPARE(view.shareRows(0).at(1).second, QStringLiteral("30.0 秒"));
        view.setGridSize(7);
        QCOMPARE(view.shareRows(0).at(1).second, QStringLiteral("还没玩过"));
    }

    void aTwentiethFasterIsABigWin_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("burst");
        QTest::newRow("95 %") << 19000 << "big";
        QTest::newRow("97.5 %") << 19500 << "small";
    }

    void aTwentiethFasterIsABigWin()
    {
        QFETCH(int, time);
        QFETCH(QString, burst);
        Test::TestProfile profile;
        SchulteView view;
        view.probeFinishRound(time, 20000);
        QVERIFY(view.lastBetter());
        QCOMPARE(burstKind(), burst);
    }

    void wrongNumberFlashesRedAndChangesNothingElse()
    {
        Test::TestProfile profile;
        SchulteView view;
        view.showPlayPage();
        QPushButton* two = view.cellForNumber(2);
        QPushButton* one = view.cellForNumber(1);
        const QString ready = two->styleSheet();
        two->click();
        QVERIFY(two->styleSheet().contains(QStringLiteral("#ffe4e4")));
        QCOMPARE(view.nextNumber(), 1);
        QVERIFY(view.isRunning());
        QVERIFY(two->isEnabled());
        QCOMPARE(one->styleSheet(), ready);
        QCOMPARE(labelText(&view, "schulteNext"), QStringLiteral("下一个：1"));
        QTRY_COMPARE_WITH_TIMEOUT(two->styleSheet(), ready, 1000);

        one->click();
        QVERIFY(!one->isEnabled());
        QCOMPARE(view.nextNumber(), 2);
        QCOMPARE(labelText(&view, "schulteNext"), QStringLiteral("下一个：2"));
    }

    void autoPlayReachesTheResultAndIntroStopsTheClock()
    {
        Test::TestProfile profile;
        SchulteView view;
        view.setGridSize(5);
        view.probeAutoPlay();
        QCOMPARE(page(&view), 2);
        QVERIFY(!view.isRunning());
        QVERIFY(view.lastBetter());

        view.showPlayPage();
        QCOMPARE(view.findChildren<QPushButton*>().size() >= 25, true);
        QVERIFY(view.isRunning());
        view.showIntro();
        QVERIFY(!view.isRunning());
        view.onCellClicked(1);
        QCOMPARE(view.nextNumber(), 1);
    }
};

MB_TEST_MAIN(SchulteViewTest)
#include "SchulteViewTest.moc"
