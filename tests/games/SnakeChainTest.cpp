#include "core/ConfigManager.h"
#include "games/SnakeChainBoard.h"
#include "games/SnakeChainView.h"
#include "games/SnakeCrawl.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {
QLabel* statusOf(SnakeChainView& view)
{
    return view.findChild<QLabel*>(QStringLiteral("snakeStatus"));
}

int page(SnakeChainView& view)
{
    return view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex();
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void clickAt(SnakeChainBoard* board, const QPointF& at)
{
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

QPointF tailOf(SnakeChainBoard* board)
{
    board->layoutBeads();
    return board->beads().last().pos;
}

void showRound(SnakeChainView& view)
{
    view.resize(480, 560);
    view.show();
    view.showPlayPage();
}
} // namespace

class SnakeChainTest : public QObject
{
    Q_OBJECT

private slots:
    void eachSnakeIsLongerAndFaster()
    {
        Test::TestProfile profile;
        SnakeChainBoard board;
        board.resize(480, 360);
        board.reset();
        QCOMPARE(board.chain(), (QVector<int>{6, 5, 4, 3, 2, 1}));
        QVector<int> lengths;
        QVector<double> speeds;
        for (int snake = 0; snake < 13; ++snake) {
            lengths << board.chain().size();
            speeds << board.speed();
            while (board.level() == snake)
                board.eatTail();
        }
        QCOMPARE(lengths, (QVector<int>{6, 8, 10, 12, 14, 14, 14, 14, 14, 14, 14, 14, 14}));
        QCOMPARE(speeds[0], 78.0);
        QVERIFY(qFuzzyCompare(speeds[1], 90.48));
        QVERIFY(speeds[10] < 210);
        QCOMPARE(speeds[11], 210.0);
        QCOMPARE(speeds[12], 210.0);
    }

    void eatingTheTailClearsTheSnake()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        SnakeChainView view;
        showRound(view);
        SnakeChainBoard* board = view.board();
        QCOMPARE(statusOf(view)->text(), QStringLiteral("还剩 60 秒 · 已吃掉 0 个 · 第 1 条 · 这条还剩 6 个"));
        for (int number = 1; number <= 6; ++number) {
            QCOMPARE(board->chain().last(), number);
            const QPointF head = board->crawl().head();
            clickAt(board, board->pointOfNumber(number));
            if (number == 6)
                QCOMPARE(board->burstCenter(), head);
        }
        QCOMPARE(view.eaten(), 6);
        QCOMPARE(view.chainsCleared(), 1);
        QCOMPARE(board->chain().size(), 8);
        QVERIFY(qFuzzyCompare(board->speed(), 90.48));
        view.tick();
        QCOMPARE(statusOf(view)->text(), QStringLiteral("还剩 60 秒 · 已吃掉 6 个 · 第 2 条 · 这条还剩 8 个"));
        clock.advanceMs(519);
        QVERIFY(board->isBursting());
        clock.advanceMs(1);
        QVERIFY(!board->isBursting());
    }

    void theTailWinsWhereItOverlapsItsNeighbour()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        SnakeChainView view;
        showRound(view);
        SnakeChainBoard* board = view.board();
        const QPointF tail = tailOf(board);
        const QPointF next = board->beads().at(board->beads().size() - 2).pos;
        // 17.5 px from the tail towards its neighbour, which lies at most 34 px away: nearer the neighbour.
        const QPointF between = tail + (next - tail) * (17.5 / distance(tail, next));
        QVERIFY(distance(between, next) < distance(between, tail));
        clickAt(board, between);
        QCOMPARE(board->chain().last(), 2);
        QCOMPARE(view.eaten(), 1);
        QCOMPARE(view.wrong(), 0);
        // A click away from every bead costs nothing (the snake lies at random: find a free spot).
        QPointF away;
        for (int y = 10; y < board->height() - 10 && away.isNull(); y += 10) {
            for (int x = 10; x < board->width() - 10 && away.isNull(); x += 10) {
                const QPointF spot(x, y);
                if (std::all_of(board->beads().cbegin(), board->beads().cend(), [&](const SnakeBead& b) {
                        return distance(spot, b.pos) > 3 * SnakeChainBoard::HitRadius;
                    }))
                    away = spot;
            }
        }
        QVERIFY(!away.isNull());
        clickAt(board, away);
        QCOMPARE(view.wrong(), 0);
        QCOMPARE(board->chain().size(), 5);
    }

    void wrongClicksCostASecondEach()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        Test::LineCatcher log(LogCategory::Snake);
        SnakeChainView view;
        showRound(view);
        SnakeChainBoard* board = view.board();
        board->layoutBeads();
        const QPointF head = board->beads().first().pos;
        QVERIFY(distance(head, tailOf(board)) > 2 * SnakeChainBoard::HitRadius);
        const QPoint ring = (head + QPointF(18, 0)).toPoint();
        const QColor before = board->grab().toImage().pixelColor(ring);
        clickAt(board, head);
        QCOMPARE(board->chain().size(), 6);
        QCOMPARE(board->wrongIndex(), 0);
        QCOMPARE(log.lines.last(), QStringLiteral("wrong click label=6 penalty=1000ms"));
        // A red ring flashes round the clicked bead for 420 ms.
        const QColor flashed = board->grab().toImage().pixelColor(ring);
        QVERIFY2(flashed.red() > flashed.green() + 60 && flashed != before, qPrintable(flashed.name()));
        clock.advanceMs(420);
        QCOMPARE(board->grab().toImage().pixelColor(ring), before);

        clickAt(board, board->beads().first().pos);
        QCOMPARE(log.lines.last(), QStringLiteral("wrong click label=6 penalty=2000ms"));
        for (int i = 0; i < 4; ++i)
            clickAt(board, board->beads().first().pos);
        QCOMPARE(view.penaltyMs(), 6000);
        QVERIFY(statusOf(view)->text().startsWith(QStringLiteral("还剩 54 秒 · 已吃掉 0 个")));
        clock.advanceMs(54000 - 420);
        view.tick();
        QVERIFY(!view.isRunning());
    }

    void theStatusBlinksInTheLastFiveSeconds()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        SnakeChainView view;
        showRound(view);
        QLabel* status = statusOf(view);
        const QString normal = QStringLiteral("color: #e07830; font-weight: bold;");
        const QString red = QStringLiteral("color: #d0342c; font-weight: bold; font-size: 15px;");
        const QString pale = QStringLiteral("color: #eaa886; font-weight: bold; font-size: 15px;");
        clock.advanceMs(54990);
        view.tick();
        QCOMPARE(status->styleSheet(), normal);
        QStringList styles;
        for (int step = 0; step < 4; ++step) {
            clock.advanceMs(step == 0 ? 10 : 300);
            view.tick();
            styles << status->styleSheet();
        }
        QCOMPARE(styles, (QStringList{pale, red, pale, red}));
    }

    void theEyeCareRoundNeverBlinks()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        Test::FakeClock clock;
        Test::LineCatcher log(LogCategory::Snake);
        SnakeChainView view;
        showRound(view);
        QCOMPARE(log.lines.last(), QStringLiteral("round chain=6 limit=2600ms"));
        for (int ms = 0; ms < 2600; ms += 100) {
            view.tick();
            QCOMPARE(statusOf(view)->styleSheet(), QStringLiteral("color: #e07830; font-weight: bold;"));
            clock.advanceMs(100);
        }
        qunsetenv("MB_EYECARE_SPIKE");
    }

    void timeUpShowsTheResultAfterAPause()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        SnakeChainView view;
        showRound(view);
        clock.advanceMs(60000);
        view.tick();
        QCOMPARE(statusOf(view)->text(), QStringLiteral("时间到"));
        QVERIFY(view.isFinishPending());
        // A click in the pause may still eat from the board but counts nothing.
        clickAt(view.board(), tailOf(view.board()));
        QCOMPARE(view.eaten(), 0);
        QCOMPARE(page(view), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page(view), 2, 3000);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("playScore"))->text(), QStringLiteral("这局吃掉 0 个"));
        // The first round is a record even with nothing eaten.
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::snakeBest), 0);
        QCOMPARE(view.board()->level(), 0);

        view.showPlayPage();
        clock.advanceMs(60000);
        view.tick();
        view.showIntro();
        // No step due from the left game brings its page back.
        QTest::qWait(1000);
        QCOMPARE(page(view), 0);
    }

    void theCrawlStaysInsideAndTheTrailStaysShort()
    {
        Test::TestProfile profile;
        SnakeCrawl crawl;
        crawl.spawn(400, 300, 14);
        QVERIFY(crawl.trail().back().arc >= 14 * 34 + 40);
        const auto* storage = crawl.trail().data();
        double longest = 0;
        for (int i = 0; i < 20000; ++i) {
            crawl.step(i % 50 == 0 ? 0.1 : 0.02, 400, 300);
            const QPointF head = crawl.head();
            QVERIFY(head.x() >= 23 && head.x() <= 377 && head.y() >= 23 && head.y() <= 277);
            longest = std::max(longest, crawl.trail().back().arc - crawl.trail()[1].arc);
        }
        QVERIFY(longest <= SnakeCrawl::TrailKeep + 21);
        QCOMPARE(crawl.trail().data(), storage);
        // The beads lie 34 px apart along the trail.
        const QPointF a = crawl.pointAtDistance(34), b = crawl.pointAtDistance(68);
        QVERIFY(distance(a, b) <= 34.001 && distance(a, b) > 20);
        QCOMPARE(crawl.pointAtDistance(100000), QPointF(crawl.trail().front().x, crawl.trail().front().y));

        SnakeCrawl cramped;
        cramped.spawn(46, 300, 6);
        QCOMPARE(int(cramped.trail().size()), 1);
    }

    void turnsTakeTheShortWayRound_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("maxStep");
        QTest::addColumn<double>("result");
        QTest::newRow("small left") << 0.0 << 0.1 << 1.0 << 0.1;
        QTest::newRow("clamped") << 0.0 << 1.0 << 0.2 << 0.2;
        QTest::newRow("across pi") << 3.0 << -3.0 << 1.0 << 3.0 + (2 * M_PI - 6.0);
        QTest::newRow("unwound heading") << 4 * M_PI << 0.1 << 1.0 << 4 * M_PI + 0.1;
    }

    void turnsTakeTheShortWayRound()
    {
        QFETCH(double, current);
        QFETCH(double, target);
        QFETCH(double, maxStep);
        QFETCH(double, result);
        QVERIFY(std::abs(SnakeCrawl::turnToward(current, target, maxStep) - result) < 1e-9);
    }
};

MB_TEST_MAIN(SnakeChainTest)
#include "SnakeChainTest.moc"
