#include "core/ConfigManager.h"
#include "games/Game2048Board.h"
#include "games/Game2048Rules.h"
#include "games/Game2048View.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>

using Game2048::Cells;
using Game2048::Line;
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(Line)

namespace {
QString statusText(const QWidget* view)
{
    return view->findChild<QLabel*>(QStringLiteral("g2048Status"))->text();
}

QWidget* banner(const QWidget* view)
{
    return view->findChild<QWidget*>(QStringLiteral("g2048Banner"));
}

QString bannerTitle(const QWidget* view)
{
    return banner(view)->findChild<QLabel*>()->text();
}

QPushButton* continueButton(const QWidget* view)
{
    return banner(view)->findChildren<QPushButton*>().at(0);
}

int tiles(const Cells& cells)
{
    return int(std::count_if(cells.begin(), cells.end(), [](int v) { return v != 0; }));
}

// `after` is `expected` plus exactly one new 2 or 4 in a cell `expected` leaves empty.
bool isPlusOneNewTile(const Cells& after, const Cells& expected)
{
    int added = 0;
    for (int i = 0; i < 16; ++i) {
        if (after[i] == expected[i])
            continue;
        if (expected[i] != 0 || (after[i] != 2 && after[i] != 4))
            return false;
        ++added;
    }
    return added == 1;
}

Cells slid(Cells cells, int direction)
{
    int gained = 0;
    Game2048::slide(cells, direction, gained, nullptr);
    return cells;
}

struct Shown
{
    Game2048View view;
    Shown()
    {
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
    }
};
} // namespace

class Game2048Test : public QObject
{
    Q_OBJECT

private slots:
    void linesMergeOncePerTileFromTheEdge_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<Line>("merged");
        QTest::addColumn<int>("gained");
        QTest::newRow("2 2 2 2") << Line{2, 2, 2, 2} << Line{4, 4, 0, 0} << 8;
        QTest::newRow("2 2 4 0") << Line{2, 2, 4, 0} << Line{4, 4, 0, 0} << 4;
        QTest::newRow("4 2 2 0") << Line{4, 2, 2, 0} << Line{4, 4, 0, 0} << 4;
        QTest::newRow("0 2 0 2") << Line{0, 2, 0, 2} << Line{4, 0, 0, 0} << 4;
        QTest::newRow("2 4 8 16") << Line{2, 4, 8, 16} << Line{2, 4, 8, 16} << 0;
        QTest::newRow("empty") << Line{0, 0, 0, 0} << Line{0, 0, 0, 0} << 0;
    }

    void linesMergeOncePerTileFromTheEdge()
    {
        QFETCH(Line, line);
        QFETCH(Line, merged);
        QFETCH(int, gained);
        const Game2048::LineMerge result = Game2048::mergeLine(line);
        QCOMPARE(result.values, merged);
        QCOMPARE(result.gained, gained);
    }

    void boardSlidesAlongEachDirection()
    {
        const Cells board{2, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 8};
        QCOMPARE(slid(board, Game2048::Left), (Cells{4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 8, 0, 0}));
        QCOMPARE(slid(board, Game2048::Right), (Cells{0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 4, 8}));
        QCOMPARE(slid(board, Game2048::Up), (Cells{2, 8, 0, 2, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(slid(board, Game2048::Down), (Cells{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 8, 0, 8}));

        // A merge animates both sources into the target, then pops the new value.
        Cells cells{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QVector<Game2048::TileAnim> steps;
        int gained = 0;
        QVERIFY(Game2048::slide(cells, Game2048::Left, gained, &steps));
        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps.at(1).from, 1);
        QCOMPARE(steps.at(2).kind, Game2048::MergePop);
        QCOMPARE(steps.at(2).value, 4);

        Cells full{2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};
        QVERIFY(!Game2048::canMove(full));
        QCOMPARE(Game2048::spawnTile(full, *QRandomGenerator::global(), nullptr), -1);
        QCOMPARE(Game2048::targetForLevel(-1), 64);
        QCOMPARE(Game2048::targetForLevel(7), 8192);
        QCOMPARE(Game2048::targetForLevel(9), 8192);
    }

    void newTilesAreMostlyTwos()
    {
        QRandomGenerator rng(7);
        int fours = 0;
        for (int i = 0; i < 2000; ++i) {
            Cells cells{};
            cells[5] = 8;
            const int at = Game2048::spawnTile(cells, rng, nullptr);
            QVERIFY(at >= 0 && at != 5);
            QVERIFY(cells[at] == 2 || cells[at] == 4);
            fours += cells[at] == 4 ? 1 : 0;
        }
        QVERIFY2(fours > 120 && fours < 290, qPrintable(QString::number(fours)));
    }

    void newRoundShowsTwoTilesAndLevelOne()
    {
        Test::TestProfile profile;
        Shown s;
        QCOMPARE(tiles(s.view.board()->cells()), 2);
        for (int v : s.view.board()->cells())
            QVERIFY(v == 0 || v == 2 || v == 4);
        QCOMPARE(statusText(&s.view), QStringLiteral("得分 0 · 第 1 关 / 共 8 关 · 目标 64"));
        QVERIFY(s.view.isPlaying());
        QVERIFY(!s.view.board()->isAnimating());
    }

    void blockedDirectionChangesNothing()
    {
        Test::TestProfile profile;
        Shown s;
        const Cells board{2, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        s.view.probeLoadBoard(board);
        const QString status = statusText(&s.view);
        s.view.probeClickDirection(Game2048::Left);
        QCOMPARE(s.view.board()->cells(), board);
        QCOMPARE(s.view.score(), 0);
        QVERIFY(!s.view.board()->isAnimating());
        QCOMPARE(statusText(&s.view), status);
    }

    void keyDuringTheAnimationReplacesThePendingOne()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        Shown s;
        s.view.probeLoadBoard(Cells{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4});
        QTest::keyClick(&s.view, Qt::Key_Right);
        QVERIFY(s.view.board()->isAnimating());
        const Cells afterFirst = s.view.board()->cells();
        QTest::keyClick(&s.view, Qt::Key_Down);
        QTest::keyClick(&s.view, Qt::Key_Left);
        QCOMPARE(s.view.board()->cells(), afterFirst);

        clock.advanceMs(239);
        // Frames run on the real timer while the fake clock stands one ms short.
        QTest::qWait(60);
        QVERIFY(s.view.board()->isAnimating());
        clock.advanceMs(1);
        QTRY_VERIFY_WITH_TIMEOUT(s.view.board()->cells() != afterFirst, 1000);
        QVERIFY(isPlusOneNewTile(s.view.board()->cells(), slid(afterFirst, Game2048::Left)));
    }

    void levelBannersOfferTheNextTarget_data()
    {
        QTest::addColumn<Cells>("board");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("continueText");
        QTest::addColumn<QString>("status");
        QTest::newRow("64") << Game2048View::LevelTestBoard << "达成 64！" << "第 2 关 → 冲 128"
                            << "得分 64 · 第 2 关 / 共 8 关 · 目标 128";
        QTest::newRow("256 at once") << Cells{128, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << "达成 256！"
                                     << "第 4 关 → 冲 512" << "得分 256 · 第 4 关 / 共 8 关 · 目标 512";
        QTest::newRow("8192") << Cells{4096, 4096, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << "达成 8192！" << ""
                              << "得分 8192 · 第 8 关 / 共 8 关 · 目标 8192";
    }

    void levelBannersOfferTheNextTarget()
    {
        QFETCH(Cells, board);
        QFETCH(QString, title);
        QFETCH(QString, continueText);
        QFETCH(QString, status);
        Test::TestProfile profile;
        Shown s;
        s.view.probeLoadBoard(board);
        s.view.probeClickDirection(Game2048::Left);
        QVERIFY(banner(&s.view)->isVisible());
        QVERIFY(s.view.isBannerShown());
        QCOMPARE(bannerTitle(&s.view), title);
        QCOMPARE(continueButton(&s.view)->isVisible(), !continueText.isEmpty());
        if (!continueText.isEmpty())
            QCOMPARE(continueButton(&s.view)->text(), continueText);
        QCOMPARE(statusText(&s.view), status);

        // Moves wait for the banner.
        const Cells held = s.view.board()->cells();
        s.view.probeClickDirection(Game2048::Right);
        QCOMPARE(s.view.board()->cells(), held);
        if (continueButton(&s.view)->isVisible()) {
            continueButton(&s.view)->click();
            QVERIFY(!banner(&s.view)->isVisible());
            QVERIFY(s.view.isPlaying());
        }
    }

    void stuckBoardAtATargetEndsOnContinue()
    {
        Test::TestProfile profile;
        Shown s;
        s.view.probeLoadBoard(Cells{32, 32, 8, 16, 2, 4, 2, 32, 4, 2, 4, 2, 2, 4, 2, 4});
        s.view.probeClickDirection(Game2048::Left);
        QVERIFY(s.view.isStuck());
        QVERIFY(banner(&s.view)->isVisible());
        QCOMPARE(s.view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 1);
        continueButton(&s.view)->click();
        QVERIFY(!s.view.isPlaying());
        QCOMPARE(s.view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
        QCOMPARE(s.view.lastScore(), 64);
    }

    void headlineNamesTheLargestTileWhileTheScoreIsTheBest()
    {
        Test::TestProfile profile;
        Shown s;
        s.view.probeLoadBoard(Cells{32, 32, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        s.view.probeClickDirection(Game2048::Left);
        s.view.probeClickOverlayButton();
        QVERIFY(!s.view.isPlaying());
        QCOMPARE(s.view.findChild<QLabel*>(QStringLiteral("playScore"))->text(), QStringLiteral("凑出 64"));
        QCOMPARE(s.view.findChild<QLabel*>(QStringLiteral("playResultBest"))->text(), QStringLiteral("最好成绩：80 分"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::game2048Best), 80);
    }

    void probeMergesThenRaisesTheFirstBanner()
    {
        Test::TestProfile profile;
        Shown s;
        s.view.probeAutoPlay();
        const Cells& cells = s.view.board()->cells();
        QCOMPARE(cells[0], 4);
        QCOMPARE(cells[4], 16);
        QCOMPARE(cells[12], 4);
        QCOMPARE(tiles(cells), 4);
        QVERIFY(s.view.probeStateText().endsWith(QStringLiteral(" score=20")));
        QVERIFY(statusText(&s.view).endsWith(QStringLiteral("目标 64")));

        QTRY_VERIFY_WITH_TIMEOUT(banner(&s.view)->isVisible(), 2000);
        QCOMPARE(bannerTitle(&s.view), QStringLiteral("达成 64！"));
        QCOMPARE(continueButton(&s.view)->text(), QStringLiteral("第 2 关 → 冲 128"));
        const QString state = s.view.probeStateText();
        QVERIFY(state.startsWith(QStringLiteral("64,")));
        QVERIFY(state.endsWith(QStringLiteral(" score=64")));
        QCOMPARE(s.view.board()->cells()[4], 4);
        QCOMPARE(s.view.board()->cells()[8], 2);
        QCOMPARE(tiles(s.view.board()->cells()), 4);
        s.view.probeClickOverlayButton();
        QCOMPARE(s.view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
    }

    void tileColours()
    {
        QCOMPARE(Game2048Board::tileColor(2048), QColor(0xedc22e));
        QCOMPARE(Game2048Board::tileColor(4096), QColor(0x3c3a32));
        QCOMPARE(Game2048Board::tileColor(16384), QColor(0x3c3a32));
        QCOMPARE(Game2048Board::tileTextColor(4), QColor(0x776e65));
        QCOMPARE(Game2048Board::tileTextColor(8), QColor(0xf9f6f2));
    }
};

MB_TEST_MAIN(Game2048Test)
#include "Game2048Test.moc"
