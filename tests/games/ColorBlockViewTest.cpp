#include "core/ConfigManager.h"
#include "games/ColorBlockLevel.h"
#include "games/ColorBlockView.h"
#include "games/GridFit.h"
#include "tests/support/TestProfile.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>

class ColorBlockViewTest : public QObject
{
    Q_OBJECT

private slots:
    void levelsGrowTheGridAndShrinkTheDifference_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("difference");
        QTest::newRow("0") << 0 << 2 << 60;
        QTest::newRow("1") << 1 << 3 << 54;
        QTest::newRow("2") << 2 << 3 << 48;
        QTest::newRow("3") << 3 << 4 << 43;
        QTest::newRow("10") << 10 << 7 << 20;
        QTest::newRow("23") << 23 << 14 << 5;
        QTest::newRow("26") << 26 << 14 << 3;
        QTest::newRow("60") << 60 << 14 << 3;
    }

    void levelsGrowTheGridAndShrinkTheDifference()
    {
        QFETCH(int, level);
        QFETCH(int, side);
        QFETCH(int, difference);
        QCOMPARE(ColorBlockLevel::sideFor(level), side);
        QCOMPARE(ColorBlockLevel::differenceFor(level), difference);
    }

    void drawnShadesDifferByTheLevelsDifference()
    {
        for (quint32 seed = 1; seed <= 300; ++seed) {
            QRandomGenerator rng(seed);
            const int levelsPassed = int(seed % 30);
            const ColorBlockLevel level = ColorBlockLevel::draw(levelsPassed, rng);
            QCOMPARE(level.side, ColorBlockLevel::sideFor(levelsPassed));
            QVERIFY(level.oddIndex >= 0 && level.oddIndex < level.side * level.side);
            QCOMPARE(level.base.hsvHue(), level.odd.hsvHue());
            QVERIFY(level.base.hsvSaturation() >= 120 && level.base.hsvSaturation() <= 209);
            QCOMPARE(qAbs(level.odd.value() - level.base.value()), level.difference);
            QVERIFY(level.base.value() >= 60 && level.base.value() <= 255);
        }
    }

    void cellsFitTheHost_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("host");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("cell");
        QTest::newRow("8 keeps 6") << 8 << QSize(400, 400) << 6 << 44;
        QTest::newRow("9 takes 4") << 9 << QSize(400, 400) << 4 << 40;
        QTest::newRow("too small") << 14 << QSize(60, 60) << 4 << 12;
        QTest::newRow("no width") << 4 << QSize(0, 500) << 6 << 75;
        QTest::newRow("no size, big cap") << 2 << QSize(0, 0) << 6 << 120;
    }

    void cellsFitTheHost()
    {
        QFETCH(int, n);
        QFETCH(QSize, host);
        QFETCH(int, spacing);
        QFETCH(int, cell);
        const GridCells fit = fitGridCells(n, host, 8, 12, 120);
        QCOMPARE(fit.spacing, spacing);
        QCOMPARE(fit.cell, cell);
    }

    void aWrongFirstClickIsARecordOfNoLevels()
    {
        Test::TestProfile profile;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const int balance = config->pointsBalance();
        ColorBlockView view;
        view.showPlayPage();
        QCOMPARE(view.gridSize(), 2);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("colorBlockStatus"))->text(), QStringLiteral("第 1 关 · 格子 2×2"));
        QVERIFY(view.cellAt(view.oddIndex())->styleSheet().contains(view.oddColor().name()));
        QVERIFY(view.cellAt((view.oddIndex() + 1) % 4)->styleSheet().contains(view.baseColor().name()));
        QVERIFY(!view.cellAt(4));

        view.cellAt((view.oddIndex() + 1) % 4)->click();
        QCOMPARE(view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("playScore"))->text(), QStringLiteral("过到第 0 关"));
        QCOMPARE(config->read(Core::Keys::colorBlockBest), 0);
        QCOMPARE(config->pointsBalance() - balance, 2);
    }

    void poolButtonsFollowTheLevel()
    {
        Test::TestProfile profile;
        ColorBlockView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        view.probeClickOdd(13);
        QCOMPARE(view.level(), 13);
        QCOMPARE(view.gridSize(), 9);
        QCOMPARE(view.findChild<QGridLayout*>()->spacing(), 4);
        int shown = 0;
        for (QPushButton* b : view.findChildren<QPushButton*>()) {
            if (b->parentWidget() && b->parentWidget()->layout() == view.findChild<QGridLayout*>() && b->isVisible())
                ++shown;
        }
        QCOMPARE(shown, 81);
        QVERIFY(view.cellAt(0)->width() >= 12);
    }

    void autoPlayEndsWithThreeLevels()
    {
        Test::TestProfile profile;
        ColorBlockView view;
        view.probeAutoPlay();
        QCOMPARE(view.lastScore(), 3);
        QCOMPARE(view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::colorBlockBest), 3);
    }
};

MB_TEST_MAIN(ColorBlockViewTest)
#include "ColorBlockViewTest.moc"
