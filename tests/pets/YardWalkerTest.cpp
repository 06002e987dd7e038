#include "pets/YardWalker.h"
#include "tests/support/TestProfile.h"

#include <QtTest>

#include <cmath>

using Desktop::YardWalker;

// The motion rules of one walker in the yard.
class YardWalkerTest : public QObject
{
    Q_OBJECT

    static YardWalker at(double x)
    {
        YardWalker w;
        w.x = x;
        w.min = 0.1;
        w.max = 0.9;
        return w;
    }

private slots:
    void targetInTheOtherHalf_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("target");
        QTest::newRow("left half, t 0: the middle") << 0.15 << 0.0 << 0.5;
        QTest::newRow("left half, t 0.999") << 0.15 << 0.999 << 0.8996;
        QTest::newRow("middle too close: the far edge") << 0.45 << 0.0 << 0.9;
        QTest::newRow("exactly mid counts as right") << 0.5 << 0.5 << 0.1;
        QTest::newRow("t above 1 is clamped") << 0.15 << 7.0 << 0.9;
    }

    void targetInTheOtherHalf()
    {
        QFETCH(double, x);
        QFETCH(double, t);
        QFETCH(double, target);
        QVERIFY(std::abs(Desktop::pickYardTarget(at(x), 0.3, t) - target) < 1e-9);
    }

    void frameRate_data()
    {
        QTest::addColumn<int>("gait");
        QTest::addColumn<int>("yard");
        QTest::newRow("10") << 10 << 7;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("0") << 0 << 0;
    }

    void frameRate()
    {
        QFETCH(int, gait);
        QFETCH(int, yard);
        QCOMPARE(Desktop::yardFrameRate(gait), yard);
    }

    void framesStepAndResetOnArrival()
    {
        YardWalker w = at(0.2);
        w.target = 0.9;
        w.moving = true;
        w.speed = 0.1;
        w.fps = 7;
        w.frameCount = 8;
        Desktop::advanceYardWalker(w, 300);
        QCOMPARE(w.frame, 2);
        QCOMPARE(w.frameAccumulatorMs, qint64(16));
        QVERIFY(std::abs(w.x - 0.23) < 1e-9);
        Desktop::stepYardWalker(w, 100000, 5000, 2000, 0.3, 0.5);
        QVERIFY(!w.moving);
        QCOMPARE(w.x, 0.9);
        QCOMPARE(w.frame, 0);
        QCOMPARE(w.frameAccumulatorMs, qint64(0));
        QCOMPARE(w.nextDecisionMs, qint64(7000));
    }

    void standsUntilItsPauseIsOver()
    {
        YardWalker w = at(0.15);
        w.speed = 0.1;
        w.nextDecisionMs = 1000;
        Desktop::stepYardWalker(w, 40, 999, 2000, 0.3, 0.0);
        QVERIFY(!w.moving);
        Desktop::stepYardWalker(w, 40, 1000, 2000, 0.3, 0.0);
        QVERIFY(w.moving);
        QVERIFY(w.facingRight);
        QCOMPARE(w.target, 0.5);
    }
};

MB_TEST_MAIN(YardWalkerTest)
#include "YardWalkerTest.moc"
