#include "app/Application.h"
#include "effects/FoodDropOverlay.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using Desktop::FoodDropOverlay;

namespace {
// A 60x60 picture whose visible part is a 20x10 block near its bottom left.
QPixmap paddedFood()
{
    QPixmap pixmap(60, 60);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(5, 40, 20, 10), QColor(230, 120, 60));
    return pixmap;
}

QPixmap cake()
{
    QPixmap pixmap(80, 80);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 226, 190));
    painter.drawRoundedRect(QRectF(8, 30, 64, 44), 10, 10);
    painter.setBrush(QColor(236, 96, 120));
    painter.drawEllipse(QRectF(30, 12, 20, 20));
    return pixmap;
}

struct PaintRegions : QObject
{
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

// Putting food down on the desktop with the mouse.
class FoodDropOverlayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    static FoodDropOverlay* open(const QPixmap& food, int timeoutMs = 60000)
    {
        FoodDropOverlay* overlay = FoodDropOverlay::start(food, QString::fromUtf8(Texts::PetFoodDropHint), 60, timeoutMs);
        if (overlay && !QTest::qWaitForWindowExposed(overlay))
            return nullptr;
        return overlay;
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void nullPictureOpensNothing()
    {
        Test::LineCatcher log(LogCategory::FoodDrop);
        QVERIFY(!FoodDropOverlay::start(QPixmap(), QStringLiteral("x"), 60, 60000));
        QVERIFY(log.lines.isEmpty());
    }

    void leftClickDropsOnceOnTheClampedPoint()
    {
        Test::LineCatcher log(LogCategory::FoodDrop);
        QPointer<FoodDropOverlay> overlay = open(paddedFood());
        QVERIFY(overlay);
        const QRect screens = overlay->geometry();
        QCOMPARE(log.lines, QStringList(QStringLiteral("overlay %1x%2 at %3,%4 timeout=60000ms")
                                            .arg(screens.width()).arg(screens.height()).arg(screens.x()).arg(screens.y())));
        QSignalSpy dropped(overlay.data(), &FoodDropOverlay::dropped);
        QSignalSpy cancelled(overlay.data(), &FoodDropOverlay::cancelled);
        // At the left edge, below the screen: the visible 20x10 stands inside, on the bottom edge.
        QCursor::setPos(area().left(), area().bottom() + 40);
        QTest::mouseClick(overlay, Qt::MiddleButton, {}, QPoint(5, 5));
        QVERIFY(overlay->isVisible());
        QCOMPARE(dropped.count() + cancelled.count(), 0);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().toPoint(), QPoint(area().left() + 10, area().bottom()));
        QVERIFY(!overlay->isVisible());
        // A second click and a late time-out change nothing.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        for (QTimer* timer : overlay->findChildren<QTimer*>()) {
            if (timer->isSingleShot())
                timer->start(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 200);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(cancelled.count(), 0);
    }

    void rightClickCancelsOnce()
    {
        Test::LineCatcher log(LogCategory::FoodDrop);
        QPointer<FoodDropOverlay> overlay = open(cake());
        QVERIFY(overlay);
        QSignalSpy dropped(overlay.data(), &FoodDropOverlay::dropped);
        QSignalSpy cancelled(overlay.data(), &FoodDropOverlay::cancelled);
        QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(dropped.count(), 0);
        QCOMPARE(log.lines.filter(QStringLiteral("right click, cancel")).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 200);
    }

    void shortTimeOutWaitsASecond()
    {
        Test::LineCatcher log(LogCategory::FoodDrop);
        QPointer<FoodDropOverlay> overlay = open(cake(), 200);
        QVERIFY(overlay);
        QVERIFY(log.lines.value(0).endsWith(QStringLiteral(" timeout=200ms")));
        QSignalSpy cancelled(overlay.data(), &FoodDropOverlay::cancelled);
        // Past the asked 200 ms, still short of the second it is raised to.
        QTest::qWait(600);
        QCOMPARE(cancelled.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(cancelled.count(), 1, 1500);
        QCOMPARE(log.lines.value(1), QStringLiteral("timeout, cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 200);
    }

    void stylesOnEveryShow()
    {
        FoodDropOverlay* overlay = open(cake());
        QVERIFY(overlay);
        overlay->hide();
        overlay->show();
        QCOMPARE(Platform::simEffectWindowStyles(overlay), (QList<quint32>{0x08080080, 0x08080080}));
        delete overlay;
    }

    // The food on its shadow and the hint beside the cursor; a move repaints only where they were and are.
    void foodFollowsTheCursorWithItsHint()
    {
        QCursor::setPos(300, 300);
        FoodDropOverlay* overlay = open(cake());
        QVERIFY(overlay);
        const QImage whole = overlay->grab().toImage();
        Test::saveEffectPicture(whole.copy(QRect(200, 200, 260, 160)), QStringLiteral("food-drop-overlay"));
        // The hint's dark label lies right below the cursor.
        const QColor label = QColor::fromRgba(whole.convertToFormat(QImage::Format_ARGB32).pixel(300 + 18, 300 + 20));
        QVERIFY2(label.alpha() > 150 && label.red() < 60, qPrintable(label.name(QColor::HexArgb)));

        PaintRegions regions;
        overlay->installEventFilter(&regions);
        QCursor::setPos(340, 320);
        overlay->step();
        QTRY_VERIFY(!regions.painted.isEmpty());
        const QRect painted = regions.painted.boundingRect();
        QVERIFY2(painted.width() < 300 && painted.height() < 200, qPrintable(QStringLiteral("%1x%2").arg(painted.width()).arg(painted.height())));
        QVERIFY(painted.contains(QPoint(300, 290)) && painted.contains(QPoint(340, 310)));
        delete overlay;
    }

    void emptyHintDrawsNoLabel()
    {
        QCursor::setPos(300, 300);
        FoodDropOverlay* overlay = FoodDropOverlay::start(cake(), QString(), 60, 60000);
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        const QImage whole = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(whole.pixel(300 + 18, 300 + 20)), 0);
        delete overlay;
    }
};

MB_TEST_MAIN(FoodDropOverlayTest)
#include "FoodDropOverlayTest.moc"
