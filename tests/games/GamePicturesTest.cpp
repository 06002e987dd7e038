#include "games/ColorBlockView.h"
#include "games/Game2048Board.h"
#include "games/Game2048View.h"
#include "games/PlayShare.h"
#include "games/RecordBurst.h"
#include "games/SchulteView.h"
#include "tests/games/GamePictures.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QPainter>
#include <QStackedWidget>

// Renders the games' pages, the banner, a photo card, a poster and a burst into
// build/test-output/games/ for a look, with a few checks on what they show.
namespace {
QString outDir()
{
    return Test::gamePictureDir();
}

void save(QWidget* widget, const QString& name)
{
    Test::saveGamePicture(widget, name);
}

void showAt(QWidget* view)
{
    Test::showGameView(view);
}

QStackedWidget* stack(QWidget* view)
{
    return Test::gamePages(view);
}
} // namespace

class GamePicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void schultePages()
    {
        Test::TestProfile profile;
        SchulteView view;
        showAt(&view);
        save(&view, QStringLiteral("schulte-intro"));
        view.showPlayPage();
        view.probeTapInOrder(10);
        QCoreApplication::processEvents();
        save(&view, QStringLiteral("schulte-play-6x6"));
        view.probeTapInOrder(36);
        save(&view, QStringLiteral("schulte-result"));
        QCOMPARE(stack(&view)->currentIndex(), 2);
    }

    void colorBlockPages()
    {
        Test::TestProfile profile;
        ColorBlockView view;
        showAt(&view);
        save(&view, QStringLiteral("colorblock-intro"));
        view.showPlayPage();
        view.probeClickOdd(5);
        QCoreApplication::processEvents();
        QCOMPARE(view.size(), QSize(420, 560));
        QCOMPARE(view.gridSize(), 5);
        save(&view, QStringLiteral("colorblock-play-level5"));
        view.probeAutoPlay();
        save(&view, QStringLiteral("colorblock-result"));
    }

    void game2048PagesBoardAndBanner()
    {
        Test::TestProfile profile;
        Game2048View view;
        showAt(&view);
        save(&view, QStringLiteral("g2048-intro"));
        view.showPlayPage();
        view.probeLoadBoard(
            Game2048::Cells{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 0, 2});
        QCoreApplication::processEvents();
        save(&view, QStringLiteral("g2048-play-big-tiles"));

        // The 8192 tile (cell 12) is dark with light digits.
        Game2048Board* board = view.board();
        const QImage picture = board->grab().toImage();
        const int side = std::min(board->width(), board->height()) - 24;
        const int gap = std::max(side / 60, 3);
        const int tile = std::clamp((side - 5 * gap) / 4, 18, 110);
        const int left = (board->width() - (5 * gap + 4 * tile)) / 2;
        const int top = (board->height() - (5 * gap + 4 * tile)) / 2;
        const QPoint corner(left + gap + 4, top + gap + 3 * (tile + gap) + 4);
        QCOMPARE(QColor(picture.pixel(corner * picture.devicePixelRatio())), QColor(0x3c3a32));

        view.probeLoadBoard(Game2048View::LevelTestBoard);
        view.probeClickDirection(Game2048::Left);
        QTRY_VERIFY(!board->isAnimating() && view.findChild<QWidget*>(QStringLiteral("g2048Banner"))->isVisible());
        save(&view, QStringLiteral("g2048-banner"));
        view.probeClickOverlayButton();
        save(&view, QStringLiteral("g2048-result"));
    }

    void photoCardAndPoster()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        qputenv("MB_PLAYSHARE_OUT", outDir().toUtf8());
        qputenv("MB_PLAYSHARE_URL", "http://127.0.0.1:5000/download?ref=AB12CD");
        SchulteView view;
        showAt(&view);
        view.probeFinishRound(12345, 20000);
        const QString photo = savePlayPhoto(nullptr, view.findChild<QStackedWidget*>()->currentWidget(), view.title(),
                                            QStringLiteral("栗墩墩 · 秀一秀留念"));
        QVERIFY(!photo.isEmpty());
        QFile::remove(outDir() + QStringLiteral("/photo-card.png"));
        QVERIFY(QFile::rename(photo, outDir() + QStringLiteral("/photo-card.png")));
        PosterSpec spec;
        spec.title = view.title();
        spec.bigValue = QStringLiteral("12.3 秒");
        spec.bigLabel = QStringLiteral("本次成绩");
        spec.rows = {{QStringLiteral("棋盘"), QStringLiteral("6 × 6")}, {QStringLiteral("最好成绩"), QStringLiteral("12.3 秒")}};
        spec.footer = QStringLiteral("又破纪录了，稳");
        sharePlayPoster(nullptr, spec);
        QVERIFY(QFile::exists(outDir() + QStringLiteral("/playshare_poster_舒尔特方格.png")));
        qunsetenv("MB_PLAYSHARE_OUT");
        qunsetenv("MB_PLAYSHARE_URL");
        qunsetenv("MB_EYECARE_SPIKE");
    }

    void recordBurstAt100Ms()
    {
        Test::TestProfile profile;
        RecordBurst burst(QRect(200, 200, 160, 40), true);
        burst.show();
        while (burst.elapsedMs() < 100)
            burst.onTick();
        QImage frame(burst.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(0x40, 0x40, 0x48));
        {
            QPainter p(&frame);
            p.drawImage(0, 0, burst.grab().toImage());
        }
        QVERIFY(frame.save(outDir() + QStringLiteral("/record-burst-100ms.png")));
        burst.hide();
    }
};

MB_TEST_MAIN(GamePicturesTest)
#include "GamePicturesTest.moc"
