#include "core/ConfigManager.h"
#include "core/Random.h"
#include "games/StickBoard.h"
#include "games/StickCatchView.h"
#include "games/StickField.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {
// Seeded draws, so the frequencies are the same on every run.
class SeededRandom : public Core::Random
{
public:
    explicit SeededRandom(quint32 seed)
        : m_rng(seed)
    {
        Core::Random::setInstance(this);
    }
    ~SeededRandom() override { Core::Random::setInstance(nullptr); }
    int draw(int lowest, int highest) override { return m_rng.bounded(lowest, highest + 1); }

private:
    QRandomGenerator m_rng;
};

void key(QWidget* board, QEvent::Type type, int code, bool autoRepeat = false)
{
    QKeyEvent event(type, code, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(board, &event);
}

FallingStick stickAt(double x, double y, bool good = true)
{
    FallingStick stick;
    stick.x = x;
    stick.y = y;
    stick.good = good;
    return stick;
}

QString statusOf(StickCatchView& view)
{
    return view.findChild<QLabel*>(QStringLiteral("stickStatus"))->text();
}
} // namespace

class StickCatchTest : public QObject
{
    Q_OBJECT

private slots:
    void spawnsGrowRottenAndGroupedAfterTheStart_data()
    {
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<bool>("early");
        QTest::newRow("first 12 %") << 0.12 << true;
        QTest::newRow("later") << 0.5 << false;
    }

    void spawnsGrowRottenAndGroupedAfterTheStart()
    {
        QFETCH(double, difficulty);
        QFETCH(bool, early);
        SeededRandom random(38);
        StickField field;
        field.reset(400);
        field.m_difficulty = difficulty;
        const int spawns = 20000;
        int sticks = 0, rotten = 0, pairs = 0, triples = 0;
        for (int i = 0; i < spawns; ++i) {
            field.m_sticks.clear();
            field.m_spawnTimer = 0;
            field.step(1e-9, 0, 400, 300, {});
            const int n = int(field.m_sticks.size());
            sticks += n;
            pairs += n >= 2;
            triples += n == 3;
            for (const FallingStick& stick : field.m_sticks) {
                rotten += !stick.good;
                QVERIFY(stick.x >= 56 && stick.x <= 400 - 56);
                QVERIFY(stick.y < -41.99 && stick.y >= -42 - 29 - 89);
            }
        }
        if (early) {
            QCOMPARE(sticks, spawns);
            QCOMPARE(rotten, 0);
            return;
        }
        QVERIFY2(qAbs(rotten / double(sticks) - 0.30) < 0.015, qPrintable(QString::number(rotten / double(sticks))));
        QVERIFY2(qAbs(pairs / double(spawns) - 0.20) < 0.015, qPrintable(QString::number(pairs / double(spawns))));
        QVERIFY2(qAbs(triples / double(spawns) - 0.10) < 0.01, qPrintable(QString::number(triples / double(spawns))));
    }

    void aStickIsCaughtOnlyAtTheBasketsEdge_data()
    {
        QTest::addColumn<double>("topAboveEdge");
        QTest::addColumn<double>("offCentre");
        QTest::addColumn<bool>("caught");
        QTest::newRow("top end 42 px above") << 42.0 << 0.0 << true;
        QTest::newRow("43 px above, still falling") << 43.0 << 0.0 << false;
        QTest::newRow("top end on the edge") << 0.0 << 0.0 << true;
        QTest::newRow("past the edge") << -1.0 << 0.0 << false;
        QTest::newRow("53 px off centre") << 20.0 << 53.0 << true;
        QTest::newRow("54 px off centre") << 20.0 << -54.0 << false;
    }

    void aStickIsCaughtOnlyAtTheBasketsEdge()
    {
        QFETCH(double, topAboveEdge);
        QFETCH(double, offCentre);
        QFETCH(bool, caught);
        StickField field;
        field.reset(400);
        const double edge = 300 - 44;
        field.m_sticks.push_back(stickAt(200 + offCentre, edge - topAboveEdge));
        QVector<bool> heard;
        field.step(0.001, 0, 400, 300, [&heard](bool good) { heard << good; });
        QCOMPARE(heard.size(), caught ? 1 : 0);
        QCOMPARE(field.m_sticks.empty(), caught);
        QCOMPARE(field.m_floats.size(), std::size_t(caught ? 1 : 0));
    }

    void aMissedStickFallsOutBelowTheBoard()
    {
        StickField field;
        field.reset(400);
        field.m_sticks.push_back(stickAt(20, 320));
        field.m_sticks.push_back(stickAt(20, 320.5));
        field.step(0.001, 0, 400, 300, {});
        QCOMPARE(field.m_sticks.size(), std::size_t(1));
        QCOMPARE(field.m_sticks.front().y, 320.0);
    }

    void theHeldKeyMovesTheBasket()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        StickBoard board;
        board.resize(400, 300);
        board.reset();
        QCOMPARE(board.field().m_basketX, 200.0);
        const auto stepMs = [&](int ms) {
            clock.advanceMs(ms);
            board.step();
            return board.field().m_basketX;
        };
        key(&board, QEvent::KeyPress, Qt::Key_Right);
        QCOMPARE(stepMs(20), 200 + 470 * 0.02);
        key(&board, QEvent::KeyPress, Qt::Key_Left);
        QCOMPARE(stepMs(20), 200.0);
        // Auto-repeats of either key change nothing.
        key(&board, QEvent::KeyPress, Qt::Key_D, true);
        key(&board, QEvent::KeyRelease, Qt::Key_Left, true);
        QCOMPARE(stepMs(20), 200 - 470 * 0.02);
        key(&board, QEvent::KeyRelease, Qt::Key_Left);
        QCOMPARE(stepMs(20), 200 - 470 * 0.02);
        // Letting go of Right does not undo the stop; A moves left up to the wall, a long stall counting only 50 ms.
        key(&board, QEvent::KeyRelease, Qt::Key_Right);
        key(&board, QEvent::KeyPress, Qt::Key_A);
        QCOMPARE(stepMs(1000), 200 - 470 * 0.02 - 470 * 0.05);
        for (int i = 0; i < 8; ++i)
            stepMs(1000);
        QCOMPARE(board.field().m_basketX, 48.0);
        board.resize(80, 300);
        QCOMPARE(board.field().m_basketX, 48.0);
    }

    void rottenSticksCannotTakeTheScoreBelowZero()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        StickCatchView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        StickBoard* board = view.board();
        const double edge = board->height() - 44;
        for (bool good : {true, true, true, true, true, false, false, false})
            board->field().m_sticks.push_back(stickAt(board->field().m_basketX, edge - 10, good));
        clock.advanceMs(20);
        view.tick();
        QCOMPARE(view.good(), 5);
        QCOMPARE(view.bad(), 3);
        QCOMPARE(statusOf(view), QStringLiteral("还剩 60 秒 · 得分 0"));
        clock.advanceMs(60000);
        view.tick();
        QCOMPARE(view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("playScore"))->text(), QStringLiteral("这局得了 0 分"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::stickBest), 0);

        // Another round starts with no sticks and the basket in the middle.
        key(board, QEvent::KeyPress, Qt::Key_Left);
        view.showPlayPage();
        QVERIFY(board->field().m_sticks.empty());
        QCOMPARE(board->field().m_basketX, board->width() * 0.5);
        clock.advanceMs(20);
        view.tick();
        QCOMPARE(board->field().m_basketX, board->width() * 0.5);
        QCOMPARE(view.good(), 0);
    }

    void theSelfTestSteersForBamboo()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        Test::LineCatcher log(LogCategory::Stick);
        StickCatchView view;
        view.resize(420, 560);
        view.show();
        view.probeAutoPlay();
        QCOMPARE(log.lines.last(), QStringLiteral("round limit=3600ms"));
        QTRY_VERIFY_WITH_TIMEOUT(!view.isRunning(), 8000);
        // The report's timer and the round's end race on a loaded machine: either may come first.
        const QRegularExpression report(QStringLiteral("^probe done good=\\d+ bad=\\d+ alive=\\d+$"));
        QTRY_VERIFY2_WITH_TIMEOUT(!log.lines.filter(report).isEmpty(), qPrintable(log.lines.join('|')), 8000);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::stickBest), -1);
        qunsetenv("MB_EYECARE_SPIKE");
    }
};

MB_TEST_MAIN(StickCatchTest)
#include "StickCatchTest.moc"
