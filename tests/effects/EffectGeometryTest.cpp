#include "app/Application.h"
#include "effects/EffectGeometry.h"
#include "tests/support/TestProfile.h"

#include <QApplication>

using namespace Desktop::EffectGeometry;

// Where the effect windows go around a pet, over made-up screen areas.
class EffectGeometryTest : public QObject
{
    Q_OBJECT

    // A 1920x1080 screen with a 40 px task bar at the bottom.
    const QRect m_area{0, 0, 1920, 1040};

private slots:
    void windowsAroundThePet_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QRect>("pet");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("window");
        const QRect area = m_area;
        QTest::newRow("level-up 60x60") << "level-up" << QRect(400, 300, 60, 60) << area << QRect(339, 226, 180, 190);
        QTest::newRow("level-up 40x40") << "level-up" << QRect(400, 300, 40, 40) << area << QRect(334, 206, 170, 190);
        QTest::newRow("level-up at the right edge moves left")
            << "level-up" << QRect(1880, 300, 60, 60) << area << QRect(1740, 226, 180, 190);
        QTest::newRow("level-up larger than the area ends flush right and bottom")
            << "level-up" << QRect(10, 10, 60, 60) << QRect(0, 0, 100, 100) << QRect(-80, -90, 180, 190);
        QTest::newRow("level-up on the second screen")
            << "level-up" << QRect(1925, 300, 60, 60) << QRect(1920, 0, 1280, 1024) << QRect(1920, 226, 180, 190);
        QTest::newRow("level-up without a screen stays") << "level-up" << QRect(-500, -500, 60, 60) << QRect()
                                                          << QRect(-560, -574, 180, 190);
        QTest::newRow("sparkle 40x60") << "sparkle" << QRect(400, 300, 40, 60) << area << QRect(359, 245, 120, 130);
        QTest::newRow("sparkle 100x120") << "sparkle" << QRect(400, 300, 100, 120) << area << QRect(349, 250, 200, 180);
        QTest::newRow("sparkle at the top moves down") << "sparkle" << QRect(400, 0, 40, 60) << area << QRect(359, 0, 120, 130);
        QTest::newRow("zzz 100x100") << "zzz" << QRect(400, 300, 100, 100) << area << QRect(384, 215, 150, 180);
        QTest::newRow("zzz 40x40") << "zzz" << QRect(400, 300, 40, 40) << area << QRect(394, 266, 72, 72);
        QTest::newRow("zzz near the top moves down") << "zzz" << QRect(400, 20, 100, 100) << area << QRect(384, 0, 150, 180);
        QTest::newRow("zzz leaves the bottom free") << "zzz" << QRect(400, 960, 100, 100) << area << QRect(384, 875, 150, 180);
    }
    void windowsAroundThePet()
    {
        QFETCH(QString, effect);
        QFETCH(QRect, pet);
        QFETCH(QRect, area);
        QFETCH(QRect, window);
        const QRect got = effect == QLatin1String("level-up") ? levelUpWindow(pet, area).window
                          : effect == QLatin1String("sparkle") ? sparkleWindow(pet, 0.72, area).window
                                                               : sleepZzzWindow(pet, area);
        QCOMPARE(got, window);
    }

    // Global points on the pet: the feet at its bottom centre, the rim 72 % down the plant.
    void anchorsStayOnThePetWhenTheWindowIsMoved_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QRect>("pet");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("level-up in the open") << "level-up" << QRect(400, 300, 60, 60) << QPointF(429, 359);
        QTest::newRow("level-up in the bottom-right corner")
            << "level-up" << QRect(1860, 980, 60, 60) << QPointF(1889, 1039);
        QTest::newRow("sparkle in the open") << "sparkle" << QRect(400, 300, 40, 60) << QPointF(419, 343.2);
        QTest::newRow("sparkle at the right edge") << "sparkle" << QRect(1880, 300, 40, 60) << QPointF(1899, 343.2);
        QTest::newRow("sparkle at the top") << "sparkle" << QRect(400, 0, 40, 60) << QPointF(419, 43.2);
    }
    void anchorsStayOnThePetWhenTheWindowIsMoved()
    {
        QFETCH(QString, effect);
        QFETCH(QRect, pet);
        QFETCH(QPointF, point);
        const Anchored placed =
            effect == QLatin1String("level-up") ? levelUpWindow(pet, m_area) : sparkleWindow(pet, 0.72, m_area);
        const QPointF global = placed.anchor + placed.window.topLeft();
        QVERIFY2(qAbs(global.x() - point.x()) < 1.01 && qAbs(global.y() - point.y()) < 1.01,
                 qPrintable(QStringLiteral("%1,%2").arg(global.x()).arg(global.y())));
    }

    void sleepZzzStartsAboveAndLeftOfThePet()
    {
        const QRect pet(400, 300, 100, 100);
        QCOMPARE(sleepZzzWindow(pet, m_area).topLeft() - pet.topLeft(), QPoint(-16, -85));
        QCOMPARE(sleepZzzGlyphSize(pet), 14.0);
        QCOMPARE(sleepZzzGlyphSize(QRect(0, 0, 40, 40)), 11.0);
    }

    void foodStandsOnItsAnchor()
    {
        const QRect pop = foodPopWindow(QPoint(500, 400), 64, 28, m_area);
        QCOMPARE(pop, QRect(468, 372, 64, 28));
        QCOMPARE(pop.bottom() + 1, 400);
        // Put down over the task bar: it stands on the area's bottom edge.
        QCOMPARE(foodPopWindow(QPoint(500, 1070), 64, 28, m_area), QRect(468, 1012, 64, 28));
    }

    void groundPointFollowsTheVisibleFood_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("ground");
        QTest::newRow("inside") << QPoint(600, 500) << QSize(40, 30) << m_area << QPoint(600, 500);
        QTest::newRow("over the task bar stands on its top") << QPoint(600, 1060) << QSize(40, 30) << m_area << QPoint(600, 1039);
        QTest::newRow("left edge keeps half the width inside") << QPoint(0, 500) << QSize(40, 30) << m_area << QPoint(20, 500);
        QTest::newRow("right edge") << QPoint(1919, 500) << QSize(40, 30) << m_area << QPoint(1899, 500);
        QTest::newRow("top edge keeps the height inside") << QPoint(5, 5) << QSize(40, 30) << m_area << QPoint(20, 30);
        QTest::newRow("visible part of a padded picture") << QPoint(0, 500) << QSize(12, 8) << m_area << QPoint(6, 500);
        QTest::newRow("wider than the area") << QPoint(50, 50) << QSize(300, 30) << QRect(0, 0, 100, 100) << QPoint(150, 50);
        QTest::newRow("no screen") << QPoint(-7, 9000) << QSize(40, 30) << QRect() << QPoint(-7, 9000);
    }
    void groundPointFollowsTheVisibleFood()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QSize, content);
        QFETCH(QRect, area);
        QFETCH(QPoint, ground);
        QCOMPARE(groundPoint(cursor, content, area), ground);
    }

    void overlaySpansEveryScreen()
    {
        QCOMPARE(overlayArea({QRect(0, 0, 1920, 1080), QRect(1920, -200, 1280, 1024)}), QRect(0, -200, 3200, 1280));
        QCOMPARE(overlayArea({}), QRect(0, 0, 1, 1));
    }
};

MB_TEST_MAIN(EffectGeometryTest)
#include "EffectGeometryTest.moc"
