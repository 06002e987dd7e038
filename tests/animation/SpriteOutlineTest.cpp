#include "animation/SpriteOutline.h"

#include <QBitmap>
#include <QPainter>
#include <QtTest>

using namespace Desktop;

namespace {
// A pet's picture in small: a smoothed round body, a thin ear and a see-through shadow.
QImage fixture()
{
    QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 60, 150));
    p.drawEllipse(QRectF(10.3, 70.6, 100.2, 16.1));
    p.setBrush(QColor(230, 120, 40));
    p.drawEllipse(QRectF(25.5, 12.2, 70.4, 66.3));
    p.setPen(QPen(QColor(90, 50, 30), 2.5));
    p.drawLine(QPointF(40.2, 20.1), QPointF(28.7, 2.4));
    return image;
}
} // namespace

class SpriteOutlineTest : public QObject
{
    Q_OBJECT

private slots:
    void oneRowBandsAreThePlainOutline()
    {
        const QImage image = fixture();
        const QRegion plain(QBitmap::fromImage(image.createAlphaMask()));
        for (const int screenTop : {0, 5})
            QCOMPARE(spriteOutline(image, screenTop, 1), plain);
        QImage clear(40, 40, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        QVERIFY(spriteOutline(clear, 3).isEmpty());
    }

    void bandsFollowTheScreenGrid_data()
    {
        QTest::addColumn<int>("screenTop");
        QTest::newRow("even") << 840;
        QTest::newRow("odd") << 901;
        QTest::newRow("above the screen") << -7;
    }

    void bandsFollowTheScreenGrid()
    {
        QFETCH(int, screenTop);
        const QImage image = fixture();
        const QRegion outline = spriteOutline(image, screenTop);
        const QRegion plain(QBitmap::fromImage(image.createAlphaMask()));
        for (const QRect& r : outline) {
            // A band starts and ends on the grid, but where the frame does.
            QVERIFY(r.top() == 0 || (r.top() + screenTop) % OutlineBandRows == 0);
            QVERIFY(r.bottom() == image.height() - 1 || (r.bottom() + 1 + screenTop) % OutlineBandRows == 0);
        }
        // Nothing shows that the plain outline leaves out; of what it shows, all but a row at some
        // edges, in far fewer rectangles.
        QVERIFY((outline - plain).isEmpty());
        int kept = 0, half = 0;
        for (const QRect& r : plain)
            half += r.width() * r.height();
        for (const QRect& r : outline)
            kept += r.width() * r.height();
        QVERIFY2(kept >= half * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(kept).arg(half)));
        QVERIFY2(outline.rectCount() * 10 <= plain.rectCount() * 6,
                 qPrintable(QStringLiteral("%1 against %2").arg(outline.rectCount()).arg(plain.rectCount())));
    }
};

QTEST_MAIN(SpriteOutlineTest)
#include "SpriteOutlineTest.moc"
