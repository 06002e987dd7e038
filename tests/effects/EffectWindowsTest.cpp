#include "app/Application.h"
#include "effects/FoodPop.h"
#include "effects/LevelUpFx.h"
#include "effects/EffectParticle.h"
#include "effects/PlantSparkle.h"
#include "effects/SleepZzz.h"
#include "platform/PetWindowFlags.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Desktop;

namespace {
QPixmap cookie(int side = 64)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(214, 150, 72));
    painter.drawRoundedRect(QRectF(2, 2, side - 4, side - 4), side / 5.0, side / 5.0);
    painter.setBrush(QColor(92, 52, 26));
    for (int i = 0; i < 6; ++i)
        painter.drawEllipse(QPointF(side * (0.2 + 0.13 * i), side * (0.3 + 0.1 * (i % 3))), side / 16.0, side / 16.0);
    return pixmap;
}

template <typename Window>
Window* onlyWindow(const QString& name)
{
    const QList<QWidget*> windows = Test::visibleTopLevels(name);
    return windows.size() == 1 ? qobject_cast<Window*>(windows.first()) : nullptr;
}

// Steps until the window ends itself: the steps taken, or -1 when it is still open after `limit`.
int stepsToClose(EffectWindow* window, int limit)
{
    for (int steps = 1; steps <= limit; ++steps) {
        window->step();
        if (!window->isVisible())
            return steps;
    }
    return -1;
}

bool hasColourNear(const QImage& premultiplied, const QColor& colour, int tolerance)
{
    const QImage picture = premultiplied.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = QColor::fromRgba(picture.pixel(x, y));
            if (c.alpha() > 200 && qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                                           + qAbs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

// The least blue of the pixels drawn at least 40 % opaque: the deepest gold of the stars.
int leastBlue(const QImage& premultiplied)
{
    const QImage picture = premultiplied.convertToFormat(QImage::Format_ARGB32);
    int least = 255;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 100)
                least = std::min(least, qBlue(picture.pixel(x, y)));
        }
    }
    return least;
}

int opaqueInRow(const QImage& picture, int y)
{
    int count = 0;
    for (int x = 0; x < picture.width(); ++x)
        count += qAlpha(picture.pixel(x, y)) > 128;
    return count;
}

// The global bounds of what a window paints at least a quarter opaque, and the mean x of those
// pixels in the bottom three rows of the bounds.
struct Painted
{
    QRect bounds;
    double bottomMeanX = -1;
};

Painted paintedOf(QWidget* window)
{
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Painted painted;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 64)
                painted.bounds |= QRect(x, y, 1, 1);
        }
    }
    double sum = 0;
    int count = 0;
    for (int y = std::max(painted.bounds.bottom() - 2, 0); y <= painted.bounds.bottom(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 64) {
                sum += x;
                ++count;
            }
        }
    }
    painted.bounds.translate(window->pos());
    if (count > 0)
        painted.bottomMeanX = sum / count + window->x();
    return painted;
}

struct PaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};
} // namespace

// The click-through effect windows around a pet, stepped by the test.
class EffectWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<EffectWindow*>(window))
                delete window;
        }
        m_profile.reset();
    }

    void mealIsRunForAtLeast120Ms()
    {
        Test::LineCatcher log(LogCategory::FoodPop);
        QVERIFY(!FoodPop::spawnMeal(QPoint(300, 300), 48, QPixmap(), 1400));
        QVERIFY(log.lines.isEmpty());
        QPointer<FoodPop> pop = FoodPop::spawnMeal(QPoint(300, 300), 48, cookie(), 50);
        QVERIFY(pop && pop->isVisible());
        QCOMPARE(log.lines, QStringList(QStringLiteral("food 48x21 at 276,279 dur=50ms bites=8")));
        // 120 ms of meal close at 0.84 of it: the seventh step (112 ms).
        QCOMPARE(stepsToClose(pop, 20), 7);
        QTRY_VERIFY(pop.isNull());
    }

    void mealIsBittenInWavyRowsFromTheTop()
    {
        FoodPop* pop = FoodPop::spawnMeal(QPoint(300, 300), 96, cookie(96), 1600);
        const QImage whole = Test::saveEffectPicture(pop, QStringLiteral("food-meal-t000"));
        // t 0.5: 800 ms of effect time.
        for (int i = 0; i < 50; ++i)
            pop->step();
        const QImage half = Test::saveEffectPicture(pop, QStringLiteral("food-meal-t050"));
        const int bottom = half.height() - 2;
        QVERIFY(opaqueInRow(half, 3) < opaqueInRow(whole, 3) / 3);
        QCOMPARE(opaqueInRow(half, bottom), opaqueInRow(whole, bottom));
    }

    void idleFoodSleepsUntilItsFade()
    {
        Test::LineCatcher log(LogCategory::FoodPop);
        FoodPop* pop = FoodPop::spawnIdle(QPoint(300, 598), 48, cookie(), 300000);
        QCOMPARE(log.lines, QStringList(QStringLiteral("idle food 48x21 at 276,577 life=300000ms")));
        QVERIFY(QTest::qWaitForWindowExposed(pop));
        auto* timer = pop->findChild<QTimer*>();
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 264000);
        QCoreApplication::processEvents();
        PaintCounter paints;
        pop->installEventFilter(&paints);
        pop->step(); // 264,000 ms: still fully opaque
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(timer->interval(), 16);
        pop->step(); // the fade begins
        QTRY_COMPARE(paints.count, 1);
        QVERIFY(pop->isVisible());
    }

    void levelUpThrowsStarsWithGlowAndRing()
    {
        Test::LineCatcher log(LogCategory::FeedFx);
        LevelUpFx::spawnLevelUp(QRect(300, 300, 60, 60));
        QCOMPARE(log.lines, QStringList(QStringLiteral("level-up fx 180x190 at 239,226 pet=60x60")));
        QPointer<LevelUpFx> fx = onlyWindow<LevelUpFx>(QStringLiteral("levelUpFx"));
        QVERIFY(fx);
        for (int i = 0; i < 6; ++i)
            fx->step();
        const QImage picture = Test::saveEffectPicture(fx, QStringLiteral("levelup-100ms"));
        QVERIFY(hasColourNear(picture, QColor(255, 214, 90), 60));
        const int steps = stepsToClose(fx, 200);
        QVERIFY2(steps > 0 && (6 + steps) * 16 >= 620, qPrintable(QString::number(steps)));
        QTRY_VERIFY(fx.isNull());
    }

    // A pet in the bottom-right corner pushes the window up and left; the ring still lies at its feet.
    void levelUpRingLiesAtTheFeetOfACorneredPet()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect pet(area.right() - 59, area.bottom() - 79, 60, 60);
        LevelUpFx::spawnLevelUp(pet);
        QPointer<LevelUpFx> fx = onlyWindow<LevelUpFx>(QStringLiteral("levelUpFx"));
        QVERIFY(fx);
        QVERIFY(fx->x() < pet.center().x() - fx->width() / 2 && fx->geometry().bottom() < pet.bottom() + 57);
        // 272 ms: the head glow is over, the ring (half height 10 px) spreads around the feet.
        for (int i = 0; i < 17; ++i)
            fx->step();
        const Painted painted = paintedOf(fx);
        Test::saveEffectPicture(fx, QStringLiteral("levelup-cornered"));
        const int bottom = painted.bounds.bottom();
        QVERIFY2(qAbs(bottom - (pet.bottom() + 11)) <= 4, qPrintable(QString::number(bottom)));
        QVERIFY2(qAbs(painted.bottomMeanX - pet.center().x()) <= 4, qPrintable(QString::number(painted.bottomMeanX)));
        delete fx;
    }

    void mealStarsLogTheirCountAndRichness_data()
    {
        QTest::addColumn<int>("stars");
        QTest::addColumn<double>("richness");
        QTest::addColumn<QString>("line");
        QTest::newRow("no stars give one") << 0 << 0.3 << "meal fx stars=1 rich=0.30 180x190 at 239,226 pet=60x60";
        QTest::newRow("richness above 1") << 6 << 1.7 << "meal fx stars=6 rich=1.00 180x190 at 239,226 pet=60x60";
        QTest::newRow("negative richness") << 6 << -0.5 << "meal fx stars=6 rich=0.00 180x190 at 239,226 pet=60x60";
    }
    void mealStarsLogTheirCountAndRichness()
    {
        QFETCH(int, stars);
        QFETCH(double, richness);
        QFETCH(QString, line);
        Test::LineCatcher log(LogCategory::FeedFx);
        LevelUpFx::spawnMeal(QRect(300, 300, 60, 60), stars, richness);
        QCOMPARE(log.lines, QStringList(line));
        LevelUpFx* fx = onlyWindow<LevelUpFx>(QStringLiteral("levelUpFx"));
        QVERIFY(fx);
        QVERIFY(stepsToClose(fx, 100) > 0);
    }

    void mealStarsLightenWithRichness()
    {
        for (const double richness : {0.0, 1.0}) {
            LevelUpFx::spawnMeal(QRect(300, 300, 60, 60), 40, richness);
            LevelUpFx* fx = onlyWindow<LevelUpFx>(QStringLiteral("levelUpFx"));
            QVERIFY(fx);
            for (int i = 0; i < 8; ++i)
                fx->step();
            const QImage picture = Test::saveEffectPicture(fx, QStringLiteral("meal-stars-rich%1").arg(int(richness)));
            // The palette's golds (blue 62 and 90) at richness 0; at 1 each channel lies halfway to
            // white (blue 158 at least).
            if (richness == 0.0)
                QVERIFY2(leastBlue(picture) < 100, qPrintable(QString::number(leastBlue(picture))));
            else
                QVERIFY2(leastBlue(picture) >= 150, qPrintable(QString::number(leastBlue(picture))));
            delete fx;
        }
    }

    void sparkleOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("steps");
        QTest::newRow("water") << 1 << "water" << 30;
        QTest::newRow("nutrient") << 2 << "nutrient" << 30;
        QTest::newRow("fertilize") << 0 << "fertilize" << 12;
        QTest::newRow("kind 7 is fertilize") << 7 << "fertilize" << 12;
    }
    void sparkleOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, steps);
        Test::LineCatcher log(LogCategory::Sparkle);
        PlantSparkle::spawn(QRect(300, 300, 40, 60), kind, 0.72, 0.5, 0.55, 0.95);
        QCOMPARE(log.lines, QStringList(name + QStringLiteral(" sparkle 120x130 at 259,245")));
        QPointer<PlantSparkle> fx = onlyWindow<PlantSparkle>(QStringLiteral("plantSparkle"));
        QVERIFY(fx);
        for (int i = 0; i < steps; ++i)
            fx->step();
        const QImage picture = Test::saveEffectPicture(fx, QStringLiteral("sparkle-%1-%2").arg(name).arg(kind));
        QVERIFY(!picture.isNull());
        QVERIFY(stepsToClose(fx, 200) > 0);
        QTRY_VERIFY(fx.isNull());
    }

    // A cactus's numbers: the drops start 246 px above the rim and burst 57 px above it. Each one
    // reaches the hit line within its life and splashes there.
    void dropsReachTheHitLineAndSplash_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("water") << int(PlantSparkle::Water);
        QTest::newRow("nutrient") << int(PlantSparkle::Nutrient);
    }
    void dropsReachTheHitLineAndSplash()
    {
        QFETCH(int, kind);
        PlantSparkle::spawn(QRect(300, 300, 100, 300), kind, 0.9, 0.71, 0.55, 0.82);
        PlantSparkle* fx = onlyWindow<PlantSparkle>(QStringLiteral("plantSparkle"));
        QVERIFY(fx);
        const auto landed = [fx](const EffectParticle& p) { return p.dead && p.y >= fx->m_hit.y(); };
        int steps = 0;
        for (; steps < 200 && fx->isVisible(); ++steps)
            fx->step();
        QVERIFY(!fx->isVisible());
        int drops = 0, splashes = 0;
        for (const EffectParticle& p : qAsConst(fx->m_particles)) {
            if (p.splash) {
                ++splashes;
                QVERIFY(qAbs(p.y - fx->m_hit.y()) < 40);
            } else {
                ++drops;
                QVERIFY2(landed(p), qPrintable(QStringLiteral("a drop ended at y=%1").arg(p.y)));
            }
        }
        QCOMPARE(drops, 23);
        QVERIFY(splashes >= drops);
        delete fx;
    }

    // Water for a plant at the right edge falls on the plant, not where the moved window's middle is;
    // for a tall plant at the top the drops start their fraction above the rim, not lower.
    void dropsFallOnAPlantWhoseWindowIsMoved()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect atTheEdge(area.right() - 39, area.top() + 200, 40, 60);
        PlantSparkle::spawn(atTheEdge, PlantSparkle::Water, 0.72, 0.5, 0.55, 0.95);
        PlantSparkle* fx = onlyWindow<PlantSparkle>(QStringLiteral("plantSparkle"));
        QVERIFY(fx);
        for (int i = 0; i < 10; ++i)
            fx->step();
        const QRect falling = paintedOf(fx).bounds;
        const int middle = falling.center().x();
        QVERIFY2(qAbs(middle - atTheEdge.center().x()) <= 8, qPrintable(QString::number(middle)));
        delete fx;

        const QRect tall(area.left() + 300, area.top() + 10, 40, 200);
        PlantSparkle::spawn(tall, PlantSparkle::Water, 0.72, 0.5, 0.55, 0.5);
        fx = onlyWindow<PlantSparkle>(QStringLiteral("plantSparkle"));
        QVERIFY(fx);
        QCOMPARE(fx->y(), area.top());
        fx->step();
        // The rim 144 px down the plant, the drops' start 100 px above it.
        const int start = tall.top() + 144 - 100;
        const QRect first = paintedOf(fx).bounds;
        QVERIFY2(first.top() >= start - 5 && first.top() <= start + 8, qPrintable(QString::number(first.top())));
        delete fx;
    }

    void commonStylesOnceZzzOnEveryShow()
    {
        FoodPop* pop = FoodPop::spawnIdle(QPoint(300, 300), 48, cookie(), 300000);
        pop->hide();
        pop->show();
        QCOMPARE(Platform::simEffectWindowStyles(pop), QList<quint32>{0x080800A0});
        QWidget pet(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        pet.setGeometry(300, 300, 100, 100);
        pet.show();
        auto* zzz = new SleepZzz(&pet);
        zzz->show();
        zzz->hide();
        zzz->show();
        QCOMPARE(Platform::simEffectWindowStyles(zzz), (QList<quint32>{0x080800A0, 0x080800A0}));
    }

    void zzzFollowsPausesAndEndsWithThePet()
    {
        Test::LineCatcher log(LogCategory::SleepZzz);
        auto pet = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        pet->setGeometry(300, 300, 100, 100);
        pet->show();
        QPointer<SleepZzz> zzz = new SleepZzz(pet.get());
        zzz->show();
        zzz->raise();
        QCOMPARE(zzz->objectName(), QStringLiteral("sleepZzz"));
        QCOMPARE(log.lines, QStringList(QStringLiteral("overlay 150x180 at 284,215")));
        QCOMPARE(zzz->geometry(), QRect(284, 215, 150, 180));

        pet->move(pet->pos() + QPoint(30, 0));
        zzz->step();
        QCOMPARE(zzz->pos(), QPoint(314, 215));

        // Three letters after 1320 ms: at 0, 600 and 1200 ms.
        for (int i = 0; i < 32; ++i)
            zzz->step();
        const QImage three = Test::saveEffectPicture(zzz, QStringLiteral("zzz-three"), QColor(40, 56, 84));
        QVERIFY(hasColourNear(three, QColor(233, 245, 255), 20));

        auto* timer = zzz->findChild<QTimer*>();
        QVERIFY(timer && timer->isActive());
        zzz->hide();
        QVERIFY(!timer->isActive());
        // Time passes while hidden: no step may be taken meanwhile.
        QTest::qWait(120);
        zzz->show();
        QVERIFY(timer->isActive());
        QCOMPARE(zzz->grab().toImage(), three);

        pet.reset();
        QVERIFY(zzz.isNull());
    }

    void zzzWithoutAnOwnerClosesItself()
    {
        QPointer<SleepZzz> zzz = new SleepZzz(nullptr);
        QCOMPARE(zzz->geometry(), QRect(0, 0, 144, 172));
        zzz->show();
        QTRY_VERIFY(zzz.isNull());
    }
};

MB_TEST_MAIN(EffectWindowsTest)
#include "EffectWindowsTest.moc"
