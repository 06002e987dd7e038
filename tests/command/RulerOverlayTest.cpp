#include "command/RulerOverlay.h"
#include "command/ScreenScale.h"
#include "core/Texts.h"
#include "platform/SystemActions.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

namespace Sim = Platform::SystemActions;

namespace {
void send(QWidget* w, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, w->mapToGlobal(at.toPoint()), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, modifiers);
    send(w, QEvent::MouseMove, to, Qt::NoButton, modifiers);
    send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
}

// The overlay as it looks over a mid-grey desktop.
QImage overDesktop(QWidget* w)
{
    QImage picture(w->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(120, 130, 140));
    QPainter p(&picture);
    p.drawPixmap(0, 0, w->grab());
    return picture;
}
} // namespace

class RulerOverlayTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        RulerOverlay::setScreenSource([] { return QList<QRect>{QRect(0, 0, 800, 600)}; });
        Sim::simSetDesktop(Sim::SimDesktop{});
    }
    void cleanup()
    {
        if (RulerOverlay* open = RulerOverlay::current())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pixelsPerMillimetre()
    {
        ScreenMetrics screen{true, 1920, 527, 96, 1};
        QVERIFY(qAbs(estimatePxPerMm(screen) - 3.6433) < 1e-4);
        for (double mm : {0.0, 30.0, 2001.0}) {
            screen.physicalWidthMm = mm;
            QVERIFY(qAbs(estimatePxPerMm(screen) - 96 / 25.4) < 1e-9);
        }
        screen.devicePixelRatio = 0;   // counts as 1
        QVERIFY(qAbs(estimatePxPerMm(screen) - 96 / 25.4) < 1e-9);
        screen.devicePixelRatio = 2;
        screen.physicalDpi = 192;
        QVERIFY(qAbs(estimatePxPerMm(screen) - 96 / 25.4) < 1e-9);
        screen.physicalDpi = 20;   // 0.39 px/mm is implausible
        QCOMPARE(estimatePxPerMm(screen), 3.6);
        screen = ScreenMetrics{true, 100, 60, 0, 1};   // 1.67 px/mm from the width, kept
        QVERIFY(qAbs(estimatePxPerMm(screen) - 100.0 / 60) < 1e-9);
        QCOMPARE(estimatePxPerMm(ScreenMetrics{}), 3.6);
        const double primary = estimatePxPerMm();
        QVERIFY(primary > 1 && primary < 20);
    }

    void snapping()
    {
        const QPointF anchor(100, 100);
        QCOMPARE(RulerOverlay::snapPoint(anchor, QPointF(300, 140), Qt::ShiftModifier), QPointF(300, 100));
        QCOMPARE(RulerOverlay::snapPoint(anchor, QPointF(120, 300), Qt::ShiftModifier), QPointF(100, 300));
        QCOMPARE(RulerOverlay::snapPoint(anchor, QPointF(150, 150), Qt::ShiftModifier), QPointF(150, 100));
        QCOMPARE(RulerOverlay::snapPoint(anchor, QPointF(120, 300), Qt::ControlModifier), QPointF(120, 300));
    }

    void lengthLabels_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QString>("label");
        QTest::newRow("rightwards") << QPointF(300, 100) << "200 px · 约 5.3 cm · 0°";
        QTest::newRow("leftwards") << QPointF(-100, 100) << "200 px · 约 5.3 cm · 180°";
        QTest::newRow("up and right") << QPointF(200, 0) << "141 px · 约 3.7 cm · 135°";
        QTest::newRow("down and right") << QPointF(200, 200) << "141 px · 约 3.7 cm · 45°";
        QTest::newRow("7 px") << QPointF(107, 100) << "7 px · 约 0.2 cm";
        QTest::newRow("8 px") << QPointF(100, 108) << "8 px · 约 0.2 cm · 90°";
        QTest::newRow("half up") << QPointF(110.5, 100) << "11 px · 约 0.3 cm · 0°";
        QTest::newRow("zero") << QPointF(100, 100) << "0 px · 约 0.0 cm";
    }
    void lengthLabels()
    {
        QFETCH(QPointF, end);
        QFETCH(QString, label);
        QCOMPARE(RulerOverlay::lengthLabel(QPointF(100, 100), end, 3.78), label);
    }

    void scale()
    {
        const QVector<RulerOverlay::Tick> ticks = RulerOverlay::scaleTicks(QPointF(100, 100), QPointF(300, 100), 3.78);
        QCOMPARE(ticks.size(), 11);
        for (int i = 0; i < ticks.size(); ++i) {
            const QLineF& line = ticks.at(i).line;
            QVERIFY(qAbs(line.p1().x() - (100 + i * 18.9)) < 1e-9);
            QCOMPARE(line.p1().y(), 100.0);
            QCOMPARE(line.p2().y(), 100.0 - (i % 2 == 0 ? 11 : 5));   // above the line
            QCOMPARE(ticks.at(i).number, i % 2 == 0 ? i / 2 : -1);
        }
        QCOMPARE(ticks.last().number, 5);
        // Left of a vertical line, either way; the zero tick alone for a short line; none for a dot.
        for (const QPointF& end : {QPointF(100, 0), QPointF(100, 200)}) {
            const QLineF first = RulerOverlay::scaleTicks(QPointF(100, 100), end, 3.78).first().line;
            QCOMPARE(first.p2(), QPointF(89, 100));
        }
        QCOMPARE(RulerOverlay::scaleTicks(QPointF(0, 0), QPointF(0.6, 0), 3.78).size(), 1);
        QVERIFY(RulerOverlay::scaleTicks(QPointF(0, 0), QPointF(0.4, 0), 3.78).isEmpty());
    }

    void angles()
    {
        const QPointF v(400, 300);
        QCOMPARE(RulerOverlay::angleArc(v, v + QPointF(40, 0), v + QPointF(0, 300)).radius, 24.0);
        QCOMPARE(RulerOverlay::angleArc(v, v + QPointF(400, 0), v + QPointF(0, -300)).radius, 110.0);
        QCOMPARE(RulerOverlay::angleArc(v, v + QPointF(200, 0), v + QPointF(0, -100)).radius, 45.0);
        const RulerOverlay::AngleArc upright = RulerOverlay::angleArc(v, v + QPointF(100, 0), v + QPointF(0, -100));
        QCOMPARE(upright.startDegrees, 0.0);
        QCOMPARE(upright.sweepDegrees, -90.0);
        const QPointF towards = upright.labelCentre - v;   // up and right, at radius + 22
        QVERIFY(qAbs(towards.x() - 67 * std::cos(M_PI / 4)) < 1e-9 && qAbs(towards.y() + 67 * std::sin(M_PI / 4)) < 1e-9);
        // Across the leftward direction the sweep takes the short way.
        const RulerOverlay::AngleArc across = RulerOverlay::angleArc(v, v + QPointF(-100, -1), v + QPointF(-100, 1));
        QVERIFY(qAbs(across.sweepDegrees - (-2 * qRadiansToDegrees(std::atan(0.01)))) < 1e-9);
        QCOMPARE(RulerOverlay::angleArc(v, v + QPointF(-100, 0), v + QPointF(100, 0)).sweepDegrees, 180.0);
    }

    void labelsStayInside()
    {
        const QSize window(800, 600);
        const QRectF corner = RulerOverlay::labelBox(QPointF(795, 598), QSizeF(100, 20), window);
        QCOMPARE(corner, QRectF(676, 562, 118, 32));
        QCOMPARE(RulerOverlay::labelBox(QPointF(0, 0), QSizeF(100, 20), window).topLeft(), QPointF(6, 6));
        QCOMPARE(RulerOverlay::labelBox(QPointF(400, 300), QSizeF(100, 20), window), QRectF(341, 284, 118, 32));
    }

    void measuresByMouse()
    {
        RulerOverlay::open(false);
        QPointer<RulerOverlay> ruler = RulerOverlay::current();
        QVERIFY(ruler && ruler->isVisible());
        QCOMPARE(ruler->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(!ruler->angleMode());
        drag(ruler, QPointF(100, 100), QPointF(300, 140), Qt::ShiftModifier);
        QCOMPARE(ruler->lineEnd(), QPointF(300, 100));
        drag(ruler, QPointF(100, 100), QPointF(120, 300), Qt::ShiftModifier);
        QCOMPARE(ruler->lineEnd(), QPointF(100, 300));
        drag(ruler, QPointF(200, 250), QPointF(500, 150));
        QCOMPARE(ruler->lineStart(), QPointF(200, 250));
        QCOMPARE(ruler->lineEnd(), QPointF(500, 150));
        overDesktop(ruler).save(QStringLiteral("/tmp/i19-ruler-length.png"));

        // The angle button keeps the line; Tab brings it back.
        send(ruler, QEvent::MouseButtonPress, QPointF(100, 25), Qt::LeftButton);
        send(ruler, QEvent::MouseButtonRelease, QPointF(100, 25), Qt::LeftButton);
        QVERIFY(ruler->angleMode());
        QCOMPARE(ruler->angleStep(), 0);
        send(ruler, QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton);
        send(ruler, QEvent::MouseButtonRelease, QPointF(403, 300), Qt::LeftButton);
        QCOMPARE(ruler->angleStep(), 1);
        send(ruler, QEvent::MouseButtonPress, QPointF(600, 310), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(ruler->angleStep(), 2);
        QCOMPARE(ruler->armA(), QPointF(600, 300));
        send(ruler, QEvent::MouseButtonRelease, QPointF(600, 310), Qt::LeftButton);
        send(ruler, QEvent::MouseMove, QPointF(450, 150), Qt::NoButton);
        QCOMPARE(ruler->armB(), QPointF(450, 150));
        send(ruler, QEvent::MouseButtonPress, QPointF(460, 140), Qt::LeftButton);
        QCOMPARE(ruler->angleStep(), 3);
        QCOMPARE(ruler->armB(), QPointF(460, 140));
        send(ruler, QEvent::MouseButtonRelease, QPointF(460, 140), Qt::LeftButton);
        overDesktop(ruler).save(QStringLiteral("/tmp/i19-ruler-angle.png"));

        QTest::keyClick(ruler, Qt::Key_Tab);
        QVERIFY(!ruler->angleMode());
        QVERIFY(ruler->hasLine());
        QCOMPARE(ruler->lineEnd(), QPointF(500, 150));
        QTest::keyClick(ruler, Qt::Key_Tab);
        QCOMPARE(ruler->angleStep(), 3);

        // Opening again reuses the window and starts over.
        RulerOverlay::open(false);
        QCOMPARE(RulerOverlay::current(), ruler.data());
        QVERIFY(!ruler->hasLine());
        QCOMPARE(ruler->angleStep(), 0);
        QTest::keyClick(ruler, Qt::Key_Escape);
        QCOMPARE(RulerOverlay::current(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ruler.isNull());
    }

    void closesOnRightPressAndDoubleClick()
    {
        for (bool rightPress : {true, false}) {
            RulerOverlay::open(true);
            QPointer<RulerOverlay> ruler = RulerOverlay::current();
            if (rightPress) {
                send(ruler, QEvent::MouseButtonPress, QPointF(300, 300), Qt::RightButton);
            } else {
                send(ruler, QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton);
                send(ruler, QEvent::MouseButtonRelease, QPointF(300, 300), Qt::LeftButton);
                send(ruler, QEvent::MouseButtonDblClick, QPointF(300, 300), Qt::LeftButton);
            }
            QCOMPARE(RulerOverlay::current(), nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(ruler.isNull());
        }
    }

    // The veil is translucent where windows blend; without a compositor a grab lies under it.
    void veil()
    {
        RulerOverlay::open(false);
        QCOMPARE(RulerOverlay::current()->grab().toImage().pixelColor(400, 200).alpha(), 18);
        RulerOverlay::current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sim::SimDesktop plain;
        plain.composites = false;
        Sim::simSetDesktop(plain);
        RulerOverlay::open(false);
        QCOMPARE(RulerOverlay::current()->grab().toImage().pixelColor(400, 200).alpha(), 255);
    }
};

MB_TEST_MAIN(RulerOverlayTest)
#include "RulerOverlayTest.moc"
