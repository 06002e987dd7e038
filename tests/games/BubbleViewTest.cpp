#include "core/ConfigManager.h"
#include "games/BubbleBoard.h"
#include "games/BubbleView.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/FakeVoices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QStackedWidget>

namespace {
QString status(BubbleView& view)
{
    return view.findChild<QLabel*>(QStringLiteral("bubbleStatus"))->text();
}

void click(BubbleBoard* board, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(board, button, Qt::NoModifier, board->bubbleCenter(index));
}

// Exposes the poster rows.
class PosterRows : public BubbleView
{
public:
    using BubbleView::shareRows;
};
} // namespace

class BubbleViewTest : public QObject
{
    Q_OBJECT

    Test::FakeVoices m_voices;

private slots:
    void aNewRoundShowsAFullSheet()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        BubbleView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        BubbleBoard* board = view.board();
        QCOMPARE(board->remaining(), 48);
        QCOMPARE(BubbleBoard::sheetHue(board->sheetIndex()), 209);
        QCOMPARE(status(view), QStringLiteral("还剩 60 秒 · 已戳破 0 个 · 这一卷还剩 48 个"));
        // Whole bubbles are painted in the sheet's hue.
        const QImage picture = board->grab().toImage();
        const QRect cell = board->bubbleRect(20);
        const QColor rimSide = picture.pixelColor(cell.center() + QPoint(cell.width() / 5, cell.height() / 5));
        QVERIFY2(qAbs(rimSide.hslHue() - 209) <= 4, qPrintable(QString::number(rimSide.hslHue())));
    }

    void clicksPopEachBubbleOnce()
    {
        Test::TestProfile profile;
        Core::ConfigManager::instance()->write(Core::Keys::audioVolume, 100);
        m_voices.played.clear();
        Test::FakeClock clock;
        BubbleView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        BubbleBoard* board = view.board();
        click(board, 3);
        click(board, 3);
        click(board, 4, Qt::RightButton);
        QCOMPARE(view.score(), 1);
        QCOMPARE(board->remaining(), 47);
        clock.advanceMs(1500);
        view.onTick();
        QCOMPARE(status(view), QStringLiteral("还剩 59 秒 · 已戳破 1 个 · 这一卷还剩 47 个"));
        // Outside a round a pop changes the sheet but not the score.
        view.showIntro();
        board->pop(5);
        QCOMPARE(view.score(), 1);
        QCOMPARE(board->remaining(), 46);
    }

    void theLastBubbleBringsTheNextSheet()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        Test::LineCatcher log(LogCategory::Bubble);
        BubbleView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        BubbleBoard* board = view.board();
        for (int i = 0; i < 47; ++i)
            click(board, i);
        clock.advanceMs(1234);
        click(board, 47);
        QCOMPARE(view.score(), 48);
        QCOMPARE(view.sheets(), 1);
        QCOMPARE(board->remaining(), 48);
        QCOMPARE(BubbleBoard::sheetHue(board->sheetIndex()), 152);
        QCOMPARE(log.lines.last(), QStringLiteral("sheet 1 cleared -> new sheet tint=152, popped=48 at 1234ms"));
        clock.advanceMs(199);
        QVERIFY(board->isSheetEntering());
        click(board, 0);
        QCOMPARE(view.score(), 48);
        clock.advanceMs(1);
        click(board, 0);
        QCOMPARE(view.score(), 49);
        QCOMPARE(status(view), QStringLiteral("还剩 59 秒 · 已戳破 49 个 · 这一卷还剩 47 个"));
        // A new round starts again on the first tint.
        view.showPlayPage();
        QCOMPARE(board->sheetIndex(), 0);
        QCOMPARE(board->remaining(), 48);
    }

    void sheetsTakeTheSixTintsInTurn()
    {
        QVector<int> hues;
        for (int sheet = -1; sheet <= 6; ++sheet)
            hues << BubbleBoard::sheetHue(sheet);
        QCOMPARE(hues, (QVector<int>{47, 209, 152, 266, 24, 338, 47, 209}));
        QCOMPARE(BubbleBoard::sheetPalette(6).ring, BubbleBoard::sheetPalette(0).ring);
        QCOMPARE(BubbleBoard::sheetPalette(0).base, QColor::fromHsl(209, 120, 211, 225));
    }

    void popsPlayTheFivePopSoundsInTurn()
    {
        Test::TestProfile profile;
        QTemporaryDir dir;
        for (const char* name : {"pop", "pop_1", "pop_2", "pop_3", "pop_4", "pop_5"})
            QFile(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".wav"))).open(QIODevice::WriteOnly);
        qputenv("MB_SOUND_DIR", dir.path().toUtf8());
        Core::ConfigManager::instance()->write(Core::Keys::audioVolume, 60);
        m_voices.played.clear();
        BubbleView view;
        view.resize(420, 560);
        view.show();
        view.showPlayPage();
        for (int i = 0; i < 6; ++i)
            click(view.board(), i);
        QStringList names;
        for (const Test::PlayedSound& sound : qAsConst(m_voices.played))
            names << sound.name;
        QCOMPARE(names, (QStringList{"pop_1", "pop_2", "pop_3", "pop_4", "pop_5", "pop_1"}));
        QCOMPARE(m_voices.played.first().volume, 0.7 * 0.6);
        Core::ConfigManager::instance()->write(Core::Keys::audioEnabled, false);
        view.showPlayPage();
        click(view.board(), 0);
        QCOMPARE(m_voices.played.size(), 6);
        QCOMPARE(view.score(), 1);
        qunsetenv("MB_SOUND_DIR");
    }

    void aBoardWithoutAreaTakesNoPops()
    {
        BubbleBoard board;
        board.setMinimumSize(0, 0);
        for (const QSize& size : {QSize(0, 120), QSize(160, 0)}) {
            board.resize(size);
            QCOMPARE(board.hitTest(QPoint(0, 0)), -1);
            QCOMPARE(board.hitTest(QPoint(10, 10)), -1);
        }
        board.resize(160, 120);
        QCOMPARE(board.hitTest(QPoint(159, 119)), 47);
        QCOMPARE(board.hitTest(QPoint(160, 10)), -1);
        QCOMPARE(board.bubbleCenter(48), QPoint());
    }

    void thePosterGivesPopsPerSecond()
    {
        Test::TestProfile profile;
        PosterRows view;
        const PlayGameView::ShareRows rows = view.shareRows(90);
        QCOMPARE(rows.at(0).second, QStringLiteral("90"));
        QCOMPARE(rows.at(1), qMakePair(QStringLiteral("平均每秒"), QStringLiteral("1.5 个/秒")));
        QCOMPARE(rows.at(2).second, QStringLiteral("还没玩过"));
    }

    void theSelfTestPlaysAShortRound()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        Test::LineCatcher log(LogCategory::Bubble);
        BubbleView view;
        view.resize(420, 560);
        view.show();
        view.probeAutoPlay();
        QCOMPARE(view.limitMs(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(log.lines.contains(QStringLiteral("probe done popped=50 sheets=1 remaining=46")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!view.isRunning(), 5000);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("playScore"))->text(), QStringLiteral("这局戳破 50 个"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::bubbleGameBest), -1);
        qunsetenv("MB_EYECARE_SPIKE");
    }
};

MB_TEST_MAIN(BubbleViewTest)
#include "BubbleViewTest.moc"
