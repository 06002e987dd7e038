#include "companion/FoodCatalog.h"
#include "games/CatchGameWidget.h"
#include "platform/DesktopPresence.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

using Ui::CatchGameWidget;

namespace {
// A pet window of the given size at a global place, with its catch game.
struct Fixture
{
    Fixture(QSize petSize, QPoint petAt)
    {
        pet.setWindowFlags(Qt::FramelessWindowHint);
        pet.setGeometry(QRect(petAt, petSize));
        pet.show();
        game = new CatchGameWidget(&pet);
    }

    // One step after `ms` of the fake clock.
    void step(int ms)
    {
        clock.advanceMs(ms);
        game->onStepTick();
    }
    // The pointer `dx` px right of the window's left edge.
    void pointAt(double dx) { Platform::Presence::simSetPointerPos(game->mapToGlobal(QPoint(int(dx), 10))); }
    double floor() const { return game->height() - 10; }

    Test::TestProfile profile;
    Test::FakeClock clock;
    QWidget pet;
    CatchGameWidget* game = nullptr;
};

CatchGameWidget::FallingFood food(const QString& id, double x, double y, double vy)
{
    CatchGameWidget::FallingFood f;
    f.id = id;
    f.x = x;
    f.y = y;
    f.vy = vy;
    return f;
}

void writeIcon(const QString& artDir, const QString& foodId, const QColor& colour)
{
    QImage icon(56, 56, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRoundedRect(QRectF(4, 4, 48, 48), 12, 12);
    painter.end();
    QDir().mkpath(artDir + QStringLiteral("/icons"));
    QVERIFY(icon.save(artDir + QStringLiteral("/icons/food_%1.png").arg(foodId)));
}

QColor colourAt(CatchGameWidget* game, int x, int y)
{
    return game->grab().toImage().pixelColor(x, y);
}
} // namespace

class CatchGameWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("MB_ART_DIR"); }

    void windowStandsOnThePetInsideTheScreen_data()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QSize>("petSize");
        QTest::addColumn<QPoint>("petAt");
        QTest::addColumn<QRect>("window");
        QTest::newRow("room above") << QSize(64, 64) << area.topLeft() + QPoint(400, 400)
                                    << QRect(area.topLeft() + QPoint(112, 144), QSize(640, 256));
        QTest::newRow("top left corner") << QSize(64, 64) << area.topLeft() + QPoint(0, 100)
                                         << QRect(area.topLeft(), QSize(640, 256));
        QTest::newRow("big pet, right edge") << QSize(120, 60) << QPoint(area.right() - 119, area.top() + 300)
                                             << QRect(QPoint(area.right() + 1 - 720, area.top() + 60), QSize(720, 240));
    }

    void windowStandsOnThePetInsideTheScreen()
    {
        QFETCH(QSize, petSize);
        QFETCH(QPoint, petAt);
        QFETCH(QRect, window);
        Fixture f(petSize, petAt);
        QVERIFY(f.game->isHidden());
        QVERIFY(!f.game->stepTimerActive());
        f.game->startRound(30);
        QVERIFY(f.game->isVisible());
        QCOMPARE(f.game->geometry(), window);
        QVERIFY(f.game->stepTimerActive() && f.game->roundTimerActive());
    }

    void foodIsCaughtWithinReachOfThePointer_data()
    {
        QTest::addColumn<double>("pointerX");
        QTest::addColumn<double>("foodX");
        QTest::addColumn<bool>("caught");
        QTest::newRow("37 px beside") << 137.0 << 100.0 << true;
        QTest::newRow("37 px the other side") << 63.0 << 100.0 << true;
        QTest::newRow("38 px beside") << 138.0 << 100.0 << false;
        QTest::newRow("pointer left of the window") << -5.0 << 10.0 << false;
    }

    void foodIsCaughtWithinReachOfThePointer()
    {
        QFETCH(double, pointerX);
        QFETCH(double, foodX);
        QFETCH(bool, caught);
        Fixture f(QSize(64, 64), QPoint(400, 400));
        QSignalSpy spy(f.game, &CatchGameWidget::foodCaught);
        f.game->startRound(30);
        f.pointAt(pointerX);
        f.game->probeDrop(food(QStringLiteral("apple"), foodX, f.floor() - 2, 100));
        f.game->probeDrop(food(QStringLiteral("high"), foodX, 0, 100));
        f.step(50);
        QCOMPARE(f.game->items().size(), 1);   // the landed one left the air, caught or not
        QCOMPARE(f.game->caughtCount(), caught ? 1 : 0);
        QCOMPARE(spy.size(), caught ? 1 : 0);
        if (caught)
            QCOMPARE(spy.first().first().toString(), QStringLiteral("apple"));
    }

    void foodsComeAfterHalfASecondThenEvery09To14WhileFewerThanSix()
    {
        // A tall pet makes a tall window, so nothing lands during the test.
        Fixture f(QSize(64, 800), QPoint(300, 100));
        f.game->setFoodIds({});
        f.game->startRound(30);
        QStringList ids;
        QList<int> spawnedAtMs;
        for (int nowMs = 10; f.game->items().size() < 6; nowMs += 10) {
            const int before = f.game->items().size();
            f.step(10);
            if (f.game->items().size() > before) {
                spawnedAtMs << nowMs;
                ids << f.game->items().constLast().id;
                QCOMPARE(f.game->items().constLast().y, -10.0);
            }
            QVERIFY(nowMs < 10000);
        }
        // 10 ms steps: a due time may fall on the step after it.
        QVERIFY2(spawnedAtMs.first() >= 500 && spawnedAtMs.first() <= 510, qPrintable(QString::number(spawnedAtMs.first())));
        for (int i = 1; i < spawnedAtMs.size(); ++i) {
            const int gap = spawnedAtMs.at(i) - spawnedAtMs.at(i - 1);
            QVERIFY2(gap >= 900 && gap <= 1410, qPrintable(QString::number(gap)));
        }
        QCOMPARE(ids.mid(0, 4), (QStringList{"food_0", "food_1", "food_2", "food_3"}));
        for (const CatchGameWidget::FallingFood& item : f.game->items()) {
            QVERIFY(item.x >= 15 && item.x < 15 + f.game->width() - 30);
            QVERIFY(item.vy >= 220 && item.vy < 320);
        }
        // Full: the countdown runs on and a food comes at the first step with room.
        for (int i = 0; i < 200; ++i)
            f.step(10);
        QCOMPARE(f.game->items().size(), 6);
    }

    void aStalledFrameMovesAFoodByAtMostATenthOfASecond()
    {
        Fixture f(QSize(64, 64), QPoint(400, 400));
        f.game->startRound(30);
        f.game->probeDrop(food(QStringLiteral("apple"), 100, 0, 300));
        f.step(5000);
        QCOMPARE(f.game->items().first().y, 30.0);
    }

    void stoppingHidesWithoutAResultAndTheRoundEndReportsTheCount()
    {
        Fixture f(QSize(64, 64), QPoint(400, 400));
        QSignalSpy finished(f.game, &CatchGameWidget::gameFinished);
        f.game->startRound(1);
        f.game->stopGame();
        QVERIFY(f.game->isHidden());
        QVERIFY(!f.game->stepTimerActive() && !f.game->roundTimerActive());
        QVERIFY(f.game->items().isEmpty());
        // Past the round's end: a stopped round reports nothing.
        QTest::qWait(1200);
        QCOMPARE(finished.size(), 0);

        f.game->startRound(1);
        f.pointAt(100);
        f.game->probeDrop(food(QStringLiteral("apple"), 100, f.floor() - 1, 100));
        f.step(20);
        QVERIFY(finished.wait(3000));
        QCOMPARE(finished.first().first().toInt(), 1);
        QVERIFY(f.game->isHidden());
        QVERIFY(!f.game->stepTimerActive());
        QVERIFY(!f.game->isRunning());
    }

    void iconsAreReadOncePerRoundAndMissingOnesAreDiscs()
    {
        QTemporaryDir art;
        qputenv("MB_ART_DIR", art.path().toUtf8());
        const FoodItem known = FoodCatalog::all().first();
        writeIcon(art.path(), known.id, QColor(20, 60, 200));
        Fixture f(QSize(64, 64), QPoint(400, 400));
        f.game->startRound(30);
        f.game->probeDrop(food(known.id, 100, 100, 0));
        f.game->probeDrop(food(QStringLiteral("not_a_food"), 200, 100, 0));
        f.game->probeDrop(food(QStringLiteral("nor_this"), 300, 100, 0));
        QCOMPARE(colourAt(f.game, 100, 100), QColor(20, 60, 200));
        QCOMPARE(colourAt(f.game, 209, 100), QColor(0xff, 0xe0, 0x66));
        QCOMPARE(colourAt(f.game, 309, 100), QColor(0xff, 0x8c, 0x42));
        // Without a compositing manager the window is cut to what it paints, so the desktop stays in
        // view: the icon's rounded corner, the disc's bounding corner and the floor's gaps are left out.
        const QRegion shape = f.game->paintedShape();
        const int floor = int(f.floor());
        const QPoint inside[] = {{100, 100}, {200, 100}, {0, floor}, {3, floor}, {6, floor}};
        for (const QPoint& point : inside)
            QVERIFY2(shape.contains(point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        const QPoint outside[] = {{86, 86}, {186, 86}, {4, floor}, {400, 50}};
        for (const QPoint& point : outside)
            QVERIFY2(!shape.contains(point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));

        QVERIFY(QFile::remove(art.path() + QStringLiteral("/icons/food_%1.png").arg(known.id)));
        QCOMPARE(colourAt(f.game, 100, 100), QColor(20, 60, 200));

        // A new round reads the art again: the icon is gone, so the food's price-type disc shows.
        f.game->startRound(30);
        f.game->probeDrop(food(known.id, 100, 100, 0));
        const QColor disc = colourAt(f.game, 109, 100);
        QVERIFY(disc != QColor(20, 60, 200));
        QCOMPARE(disc.alpha(), 255);
    }

    void picture()
    {
        QTemporaryDir art;
        qputenv("MB_ART_DIR", art.path().toUtf8());
        const QList<FoodItem>& foods = FoodCatalog::all();
        const QColor colours[] = {QColor(230, 90, 60), QColor(80, 170, 90), QColor(70, 120, 220)};
        for (int i = 0; i < 3; ++i)
            writeIcon(art.path(), foods.at(i).id, colours[i]);
        Fixture f(QSize(64, 64), QPoint(400, 400));
        f.game->startRound(30);
        for (int i = 0; i < 3; ++i)
            f.game->probeDrop(food(foods.at(i).id, 60 + 90 * i, 60 + 50 * i, 250));
        f.game->probeDrop(food(foods.at(3).id, 340, 90, 250));
        f.game->probeDrop(food(QStringLiteral("food_0"), 430, 150, 250));
        f.game->probeDrop(food(QStringLiteral("food_1"), 520, 70, 250));
        f.step(16);
        QImage shot(f.game->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(QColor(60, 70, 90));
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, f.game->grab());
        painter.end();
        const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/games");
        QDir().mkpath(dir);
        QVERIFY(shot.save(dir + QStringLiteral("/catch-game.png")));
    }
};

MB_TEST_MAIN(CatchGameWidgetTest)
#include "CatchGameWidgetTest.moc"
