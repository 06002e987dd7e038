#include "app/Application.h"
#include "effects/PaperPlaneOverlay.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using Desktop::PaperPlaneOverlay;
namespace Flight = Desktop::PaperPlaneFlight;

// Aiming and throwing a paper plane from the pet.
class PaperPlaneOverlayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    static PaperPlaneOverlay* open(const QPoint& start, double length = 30, int timeoutMs = 30000)
    {
        PaperPlaneOverlay* plane = PaperPlaneOverlay::aim(start, QString::fromUtf8(Texts::PaperPlaneHint), length, timeoutMs);
        return QTest::qWaitForWindowExposed(plane) ? plane : nullptr;
    }

    static QTimer* aimTimeout(PaperPlaneOverlay* plane)
    {
        for (QTimer* timer : plane->findChildren<QTimer*>()) {
            if (timer->isSingleShot())
                return timer;
        }
        return nullptr;
    }

    // A left press and a release with the cursor on `release`.
    static void throwTo(PaperPlaneOverlay* plane, const QPoint& release)
    {
        QCursor::setPos(release);
        QTest::mousePress(plane, Qt::LeftButton, {}, release - plane->pos());
        QTest::mouseRelease(plane, Qt::LeftButton, {}, release - plane->pos());
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
    }
    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void flightTimeFollowsTheDistance_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("ms");
        QTest::newRow("10 px: raised") << 10.0 << 40.0 << 460;
        QTest::newRow("500 px") << 500.0 << 175.0 << 750;
        QTest::newRow("2000 px: lowered") << 2000.0 << 260.0 << 1400;
    }
    void flightTimeFollowsTheDistance()
    {
        QFETCH(double, distance);
        QFETCH(double, height);
        QFETCH(int, ms);
        QCOMPARE(Flight::arcHeight(distance), height);
        QCOMPARE(Flight::flightMs(distance), ms);
        // The arc starts and ends on its points, its top the arc height above their middle.
        const QPointF s(100, 500), t(100 + distance, 500);
        const QPointF c = Flight::control(s, t);
        QCOMPARE(Flight::pointAt(s, c, t, 0), s);
        QCOMPARE(Flight::pointAt(s, c, t, 1), t);
        QCOMPARE(Flight::pointAt(s, c, t, 0.5).y(), 500 - height / 2);
    }

    // Thrown on release, landing when the flight time has passed on the clock, with the release point.
    void throwFliesThenLandsOnTheReleasePoint()
    {
        Test::LineCatcher log(LogCategory::PaperPlane);
        QPointer<PaperPlaneOverlay> plane = open(QPoint(300, 200), 5);
        QVERIFY(plane);
        QCOMPARE(log.lines.value(0), QStringLiteral("aim from=300,200 len=12.0 timeout=30000ms"));
        QSignalSpy thrown(plane.data(), &PaperPlaneOverlay::thrown);
        QSignalSpy cancelled(plane.data(), &PaperPlaneOverlay::cancelled);
        QVERIFY(Platform::simEffectWindowStyles(plane).isEmpty());

        throwTo(plane, QPoint(310, 200));
        QCOMPARE(log.lines.value(1), QStringLiteral("throw from=300,200 to=310,200 dist=10 fly=460ms"));
        QCOMPARE(Platform::simEffectWindowStyles(plane), QList<quint32>{Platform::EffectStyle::Transparent});
        // A right click in flight changes nothing.
        QTest::mouseClick(plane, Qt::RightButton, {}, QPoint(5, 5));
        m_clock->advanceMs(459);
        plane->step();
        QVERIFY(plane->isVisible());
        QCOMPARE(thrown.count(), 0);
        m_clock->advanceMs(1);
        plane->step();
        QCOMPARE(thrown.count(), 1);
        QCOMPARE(thrown.first().first().toPoint(), QPoint(310, 200));
        QCOMPARE(log.lines.value(2), QStringLiteral("landed at 310,200"));
        QCOMPARE(cancelled.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(plane.isNull(), 500);
        QCOMPARE(log.lines.size(), 3);
    }

    void farThrowIsCappedAndLengthBounded()
    {
        Test::LineCatcher log(LogCategory::PaperPlane);
        PaperPlaneOverlay* plane = open(QPoint(10, 10), 200);
        QVERIFY(plane);
        QVERIFY(log.lines.value(0).contains(QStringLiteral(" len=80.0 ")));
        // Beyond the screens: the release point is taken as it is.
        throwTo(plane, QPoint(10 + 2000, 10));
        QCOMPARE(log.lines.value(1), QStringLiteral("throw from=10,10 to=2010,10 dist=2000 fly=1400ms"));
        delete plane;
    }

    void rightClickWhileAimingCancels()
    {
        Test::LineCatcher log(LogCategory::PaperPlane);
        QPointer<PaperPlaneOverlay> plane = open(QPoint(300, 200));
        QVERIFY(plane);
        QSignalSpy thrown(plane.data(), &PaperPlaneOverlay::thrown);
        QSignalSpy cancelled(plane.data(), &PaperPlaneOverlay::cancelled);
        QTest::mouseClick(plane, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseClick(plane, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(log.lines.mid(1), QStringList(QStringLiteral("right click, cancel")));
        // A throw after giving up is no second outcome.
        throwTo(plane, QPoint(400, 300));
        QCOMPARE(thrown.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(plane.isNull(), 500);
    }

    void aimTimeOutCancels_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("interval");
        QTest::newRow("30 s") << 30000 << 30000;
        QTest::newRow("below a second") << 200 << 1000;
    }
    void aimTimeOutCancels()
    {
        QFETCH(int, argument);
        QFETCH(int, interval);
        Test::LineCatcher log(LogCategory::PaperPlane);
        QPointer<PaperPlaneOverlay> plane = open(QPoint(300, 200), 30, argument);
        QVERIFY(plane);
        QVERIFY(log.lines.value(0).endsWith(QStringLiteral(" timeout=%1ms").arg(argument)));
        QTimer* timeout = aimTimeout(plane);
        QVERIFY(timeout && timeout->isActive());
        QCOMPARE(timeout->interval(), interval);
        QSignalSpy cancelled(plane.data(), &PaperPlaneOverlay::cancelled);
        timeout->start(0);
        QTRY_COMPARE(cancelled.count(), 1);
        QCOMPARE(log.lines.value(1), QStringLiteral("aim timeout, cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(plane.isNull(), 500);
    }

    void releaseWithoutPressDoesNotThrow()
    {
        Test::LineCatcher log(LogCategory::PaperPlane);
        PaperPlaneOverlay* plane = open(QPoint(300, 200));
        QVERIFY(plane);
        QCursor::setPos(500, 300);
        QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(500, 300));
        // A right press does not arm the left release either.
        QTest::mousePress(plane, Qt::MiddleButton, {}, QPoint(500, 300));
        QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(500, 300));
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(plane->isVisible());
        QVERIFY(Platform::simEffectWindowStyles(plane).isEmpty());
        delete plane;
    }

    // The aim arc, the faint plane and the hint; then the plane in flight over its trail.
    void aimAndFlightPictures()
    {
        QCursor::setPos(560, 330);
        PaperPlaneOverlay* plane = open(QPoint(200, 420), 40);
        QVERIFY(plane);
        plane->step();
        const QImage aiming = plane->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        Test::saveEffectPicture(aiming, QStringLiteral("paper-plane-aiming"));
        // The dark hint label below right of the cursor; the start dot; nothing far from the arc.
        QVERIFY(qAlpha(aiming.pixel(560 + 22, 330 + 26)) > 150 && qRed(aiming.pixel(560 + 22, 330 + 26)) < 60);
        QVERIFY(qAlpha(aiming.pixel(200, 420)) > 150);
        QCOMPARE(qAlpha(aiming.pixel(700, 100)), 0);

        throwTo(plane, QPoint(560, 330));
        // Half way along its 556 ms, more than 48 frames in.
        for (int i = 0; i < 60; ++i) {
            m_clock->advanceMs(5);
            plane->step();
        }
        QVERIFY(plane->isVisible());
        QCOMPARE(plane->trail().size(), PaperPlaneOverlay::MaxTrail);
        const QImage flying = plane->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        Test::saveEffectPicture(flying, QStringLiteral("paper-plane-flying"));
        // The aim is gone: no hint label any more.
        QCOMPARE(qAlpha(flying.pixel(560 + 22, 330 + 26)), 0);
        const QPointF at = plane->trail().last();
        QVERIFY(qAlpha(flying.pixel(at.toPoint())) > 100);
        delete plane;
    }
};

MB_TEST_MAIN(PaperPlaneOverlayTest)
#include "PaperPlaneOverlayTest.moc"
