#include "app/Application.h"
#include "effects/EffectTimelines.h"
#include "tests/support/TestProfile.h"

#include <QApplication>

#include <algorithm>

using namespace Desktop;

// When food is bitten and fades and when the stars and sparkles come and end.
class EffectTimelinesTest : public QObject
{
    Q_OBJECT

private slots:
    void bitesFromTheTopDown_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("progress");
        const double slot = 0.52 / 8;
        QTest::newRow("before the first bite") << 0.269 << 0 << 0.0;
        QTest::newRow("first bite half cut") << 0.27 + slot * 0.09 << 0 << 0.5;
        QTest::newRow("between the first and second bite") << 0.27 + slot * 0.5 << 0 << 1.0;
        QTest::newRow("fourth bite starting") << 0.27 + slot * 3 << 3 << 0.0;
        QTest::newRow("all eight at 0.79") << 0.79 << 8 << 0.0;
        QTest::newRow("after the bites") << 0.82 << 8 << 0.0;
    }
    void bitesFromTheTopDown()
    {
        QFETCH(double, t);
        QFETCH(int, index);
        QFETCH(double, progress);
        const FoodPopTimeline::Bite bite = FoodPopTimeline::biteAt(t);
        QCOMPARE(bite.index, index);
        QVERIFY2(qAbs(bite.progress - progress) < 1e-9, qPrintable(QString::number(bite.progress)));
    }

    void biteShakesOnlyWhileUnderWay()
    {
        QCOMPARE(FoodPopTimeline::shakeOffset(0.5, 64), -2);
        QCOMPARE(FoodPopTimeline::shakeOffset(0.5, 10), -1);
        QCOMPARE(FoodPopTimeline::shakeOffset(0.0, 64), 0);
        QCOMPARE(FoodPopTimeline::shakeOffset(1.0, 64), 0);
    }

    void mealFadesThenEnds()
    {
        QCOMPARE(FoodPopTimeline::mealOpacity(0.79), 1.0);
        QVERIFY(qAbs(FoodPopTimeline::mealOpacity(0.815) - 0.5) < 1e-9);
        QCOMPARE(FoodPopTimeline::mealOpacity(0.84), 0.0);
        QCOMPARE(FoodPopTimeline::MealEnd, 0.84);
    }

    // Five minutes of ground food: opaque for 264 s, then faded out over the last 36 s.
    void idleFoodStaysOpaqueUntilItsFade()
    {
        const int life = 300000;
        QCOMPARE(FoodPopTimeline::idleStillMs(life), 264000);
        QCOMPARE(FoodPopTimeline::idleOpacity(264000.0 / life), 1.0);
        QVERIFY(FoodPopTimeline::idleOpacity(264016.0 / life) < 1.0);
        QVERIFY(qAbs(FoodPopTimeline::idleOpacity(282000.0 / life) - 0.5) < 1e-9);
        QCOMPARE(FoodPopTimeline::idleOpacity(1.0), 0.0);
        // A short life is still a whole number of steps, and an opaque one.
        const int still = FoodPopTimeline::idleStillMs(120);
        QCOMPARE(still % EffectStepMs, 0);
        QCOMPARE(FoodPopTimeline::idleOpacity(double(still) / 120), 1.0);
        QVERIFY(FoodPopTimeline::idleOpacity(double(still + EffectStepMs) / 120) < 1.0);
    }

    void starWaves_data()
    {
        QTest::addColumn<bool>("levelUp");
        QTest::addColumn<int>("mealStars");
        QTest::addColumn<int>("spawned");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("due");
        QTest::newRow("level-up first wave") << true << 0 << 0 << 0 << 12;
        QTest::newRow("level-up waits for 170 ms") << true << 0 << 1 << 160 << 0;
        QTest::newRow("level-up second wave") << true << 0 << 1 << 176 << 8;
        QTest::newRow("level-up no third wave") << true << 0 << 2 << 400 << 0;
        QTest::newRow("meal of five") << false << 5 << 0 << 0 << 5;
        QTest::newRow("meal of none has one") << false << 0 << 0 << 0 << 1;
        QTest::newRow("meal only once") << false << 5 << 1 << 16 << 0;
    }
    void starWaves()
    {
        QFETCH(bool, levelUp);
        QFETCH(int, mealStars);
        QFETCH(int, spawned);
        QFETCH(int, elapsed);
        QFETCH(int, due);
        QCOMPARE(StarTimeline::waveDue(levelUp, mealStars, spawned, elapsed), due);
    }

    void starsEnd()
    {
        // A level-up whose stars all died early still waits for 620 ms.
        QVERIFY(!StarTimeline::over(true, 2, 0, 300));
        QVERIFY(!StarTimeline::over(true, 2, 0, 608));
        QVERIFY(StarTimeline::over(true, 2, 0, 620));
        QVERIFY(!StarTimeline::over(true, 1, 0, 900));
        QVERIFY(!StarTimeline::over(true, 2, 1, 900));
        QVERIFY(StarTimeline::over(false, 1, 0, 48));
    }

    void sparkleWavesAndEnd()
    {
        QCOMPARE(SparkleTimeline::waveDue(true, 0, 0), 14);
        QCOMPARE(SparkleTimeline::waveDue(false, 0, 0), 10);
        QCOMPARE(SparkleTimeline::waveDue(true, 1, 224), 0);
        QCOMPARE(SparkleTimeline::waveDue(true, 1, 240), 9);
        QCOMPARE(SparkleTimeline::waveDue(false, 1, 240), 6);
        QCOMPARE(SparkleTimeline::waveDue(false, 2, 600), 0);
        QVERIFY(!SparkleTimeline::over(1, 0, false));
        // Splashes made in the last step still have to move.
        QVERIFY(!SparkleTimeline::over(2, 0, true));
        QVERIFY(SparkleTimeline::over(2, 0, false));
    }

    // Where the celebration cannot be blended, its dots leave one by one as it fades: the share of
    // each wave still drawn follows the fade, and the gaps spread around the burst.
    void celebrationDotsLeaveWithTheFade()
    {
        using CelebrationTimeline::WaveSize;
        for (const double fade : {1.0, 0.75, 0.5, 0.2, 0.0}) {
            for (int wave = 0; wave < 3; ++wave) {
                int shown = 0;
                int longestGap = 0;
                int gap = 0;
                for (int i = 0; i < WaveSize; ++i) {
                    const bool on = CelebrationTimeline::shownWhileFading(wave * WaveSize + i, fade);
                    shown += on ? 1 : 0;
                    gap = on ? 0 : gap + 1;
                    longestGap = std::max(longestGap, gap);
                }
                QVERIFY2(qAbs(shown - fade * WaveSize) <= 1, qPrintable(QString::number(fade)));
                if (fade >= 0.5)
                    QVERIFY2(longestGap <= 3, qPrintable(QString::number(fade)));
            }
        }
    }
};

MB_TEST_MAIN(EffectTimelinesTest)
#include "EffectTimelinesTest.moc"
