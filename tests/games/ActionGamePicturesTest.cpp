#include "games/BubbleBoard.h"
#include "games/BubbleView.h"
#include "games/RhythmPad.h"
#include "games/RhythmView.h"
#include "games/SnakeChainBoard.h"
#include "games/SnakeChainView.h"
#include "games/StickBoard.h"
#include "games/StickCatchView.h"
#include "tests/effects/FakeVoices.h"
#include "tests/games/GamePictures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>

// Renders the action games' boards mid-round and their result pages into
// build/test-output/games/ for a look, with a check on what each shows.
namespace {
int page(QWidget* view)
{
    return Test::gamePages(view)->currentIndex();
}

// Runs the round out on the clock and saves the result page.
void saveResult(Test::FakeClock& clock, QWidget* view, const std::function<void()>& tick, const QString& name)
{
    clock.advanceMs(60000);
    tick();
    QTRY_COMPARE_WITH_TIMEOUT(page(view), 2, 3000);
    Test::saveGamePicture(view, name);
}
} // namespace

class ActionGamePicturesTest : public QObject
{
    Q_OBJECT

    Test::FakeVoices m_voices;

private slots:
    void rhythmPadAndResult()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        RhythmView view;
        Test::showGameView(&view);
        view.showPlayPage();
        // The ring on the target at the first beat, then a perfect hit's flash 100 ms on.
        clock.advanceMs(750);
        view.onTick();
        QCOMPARE(view.pad()->phase(), 0.0);
        Test::saveGamePicture(view.pad(), QStringLiteral("rhythm-pad-beat"));
        view.tapButton()->click();
        clock.advanceMs(100);
        view.onTick();
        QCOMPARE(view.pad()->flashKind(), 1);
        const QImage pad = Test::saveGamePicture(view.pad(), QStringLiteral("rhythm-pad-flash"));
        // The flash ring, 10 px outside the target, in the perfect hit's gold.
        const QPoint centre(pad.width() / 2, pad.height() / 2);
        const QColor flash = pad.pixelColor(centre + QPoint(36 + 32 + 10, 0));
        QVERIFY2(flash.red() > 240 && flash.green() > 200, qPrintable(flash.name()));
        Test::saveGamePicture(&view, QStringLiteral("rhythm-play"));
        saveResult(clock, &view, [&view] { view.onTick(); }, QStringLiteral("rhythm-result"));
    }

    void bubbleSheetAndResult()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        BubbleView view;
        Test::showGameView(&view);
        view.showPlayPage();
        for (int index : {0, 9, 18, 27, 36, 45, 13, 22})
            view.probeTapBubble(index);
        clock.advanceMs(400);
        view.probeTapBubble(31);
        clock.advanceMs(60);
        const QImage sheet = Test::saveGamePicture(view.board(), QStringLiteral("bubble-sheet"));
        // A popped bubble shrinks to half its size: near its cell's edge the page shows through.
        const QRect cell = view.board()->bubbleRect(0);
        const int edge = std::min(cell.width(), cell.height()) * 3 / 8;
        const QPoint popped = view.board()->bubbleCenter(0), whole = view.board()->bubbleCenter(1);
        QCOMPARE(sheet.pixelColor(popped + QPoint(0, edge)), sheet.pixelColor(1, 1));
        QVERIFY(qAbs(sheet.pixelColor(whole + QPoint(0, edge)).hslHue() - 209) <= 6);
        saveResult(clock, &view, [&view] { view.onTick(); }, QStringLiteral("bubble-result"));
    }

    void snakeWithAWrongClickAndResult()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        SnakeChainView view;
        Test::showGameView(&view);
        view.showPlayPage();
        SnakeChainBoard* board = view.board();
        view.probeClick(board->pointOfNumber(1));
        view.probeClick(board->pointOfNumber(6));
        clock.advanceMs(100);
        QCOMPARE(board->wrongIndex(), 0);
        Test::saveGamePicture(board, QStringLiteral("snake-board"));
        saveResult(clock, &view, [&view] { view.tick(); }, QStringLiteral("snake-result"));
    }

    void stickBoardAndResult()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        StickCatchView view;
        Test::showGameView(&view);
        view.showPlayPage();
        StickBoard* board = view.board();
        StickField& field = board->field();
        const double edge = board->height() - 44;
        FallingStick stick;
        for (const auto& [x, y, good, angle] : {std::tuple{90.0, 40.0, true, 0.1}, {180.0, 120.0, false, -0.12},
                                                {300.0, 200.0, true, 0.05}, {field.m_basketX, edge - 30, true, 0.0}}) {
            stick.x = x;
            stick.y = y;
            stick.good = good;
            stick.angle = angle;
            stick.vy = 0;
            field.m_sticks.push_back(stick);
        }
        clock.advanceMs(20);
        view.tick();
        clock.advanceMs(150);
        view.tick();
        QCOMPARE(view.good(), 1);
        Test::saveGamePicture(board, QStringLiteral("stick-board"));
        saveResult(clock, &view, [&view] { view.tick(); }, QStringLiteral("stick-result"));
    }
};

MB_TEST_MAIN(ActionGamePicturesTest)
#include "ActionGamePicturesTest.moc"
