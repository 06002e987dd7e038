#include "core/VisibleRect.h"
#include "tests/support/TestProfile.h"


#include <random>

namespace {
struct Ink
{
    QPoint at;
    int alpha;
};
using Inks = QList<Ink>;

// A clear picture with the given pixels. A paletted one's index is its alpha (entry i of its table
// has alpha i), so both kinds hold the same picture.
QImage picture(QImage::Format format, const QSize& size, const Inks& inks)
{
    QImage image(size, format);
    if (format == QImage::Format_Indexed8) {
        QVector<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table.append(qRgba(200, 80, 40, i));
        image.setColorTable(table);
        image.fill(0);
        for (const Ink& ink : inks)
            image.setPixel(ink.at, uint(ink.alpha));
        return image;
    }
    image.fill(Qt::transparent);
    for (const Ink& ink : inks)
        image.setPixelColor(ink.at, QColor(200, 80, 40, ink.alpha));
    return image;
}

// Every pixel looked at: what the scan must agree with.
QRect everyPixel(const QImage& image, const QRect& within, int alphaAbove)
{
    QRect box;
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).alpha() > alphaAbove)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

Q_DECLARE_METATYPE(Inks)

class VisibleRectTest : public QObject
{
    Q_OBJECT

private slots:
    void visibleRect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Inks>("inks");
        QTest::addColumn<QRect>("within");
        QTest::addColumn<int>("alphaAbove");
        QTest::addColumn<QRect>("expected");
        const QSize size(12, 9);
        const QRect all(QPoint(0, 0), size);
        QTest::newRow("clear") << size << Inks{} << all << 0 << QRect();
        QTest::newRow("one pixel") << size << Inks{{{5, 4}, 255}} << all << 0 << QRect(5, 4, 1, 1);
        QTest::newRow("the corners") << size << Inks{{{0, 0}, 90}, {{11, 8}, 90}} << all << 0 << all;
        QTest::newRow("a row") << size << Inks{{{2, 3}, 90}, {{9, 3}, 90}} << all << 0 << QRect(2, 3, 8, 1);
        QTest::newRow("a column") << size << Inks{{{6, 1}, 90}, {{6, 7}, 90}} << all << 0 << QRect(6, 1, 1, 7);
        // The widest row lies between the first and the last.
        QTest::newRow("a cross") << size << Inks{{{5, 1}, 90}, {{1, 4}, 90}, {{10, 5}, 90}, {{5, 7}, 90}} << all << 0
                                 << QRect(QPoint(1, 1), QPoint(10, 7));
        QTest::newRow("at the threshold") << size << Inks{{{3, 3}, 8}, {{7, 5}, 9}} << all << 8 << QRect(7, 5, 1, 1);
        QTest::newRow("all at the threshold") << size << Inks{{{3, 3}, 8}} << all << 8 << QRect();
        QTest::newRow("faint counts at zero") << size << Inks{{{3, 3}, 1}} << all << 0 << QRect(3, 3, 1, 1);
        QTest::newRow("ink outside the part") << size << Inks{{{1, 1}, 255}, {{8, 6}, 255}} << QRect(4, 4, 8, 5) << 0
                                              << QRect(8, 6, 1, 1);
        QTest::newRow("a part past the picture") << size << Inks{{{11, 8}, 255}} << QRect(10, 7, 20, 20) << 0
                                                 << QRect(11, 8, 1, 1);
        QTest::newRow("a part off the picture") << size << Inks{{{11, 8}, 255}} << QRect(20, 20, 5, 5) << 0
                                                << QRect();
    }
    void visibleRect()
    {
        QFETCH(QSize, size);
        QFETCH(Inks, inks);
        QFETCH(QRect, within);
        QFETCH(int, alphaAbove);
        QFETCH(QRect, expected);
        for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                            QImage::Format_Indexed8, QImage::Format_RGBA8888}) {
            const QImage image = picture(format, size, inks);
            QCOMPARE(Core::visibleRect(image, within, alphaAbove), expected);
        }
    }

    void picturesWithoutClearPixels()
    {
        QImage opaque(7, 5, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QCOMPARE(Core::visibleRect(opaque, opaque.rect(), 254), opaque.rect());
        QCOMPARE(Core::visibleRect(QImage(), QRect(0, 0, 4, 4), 0), QRect());
        // A pixel whose index lies past a short colour table is clear.
        QImage paletted(6, 6, QImage::Format_Indexed8);
        paletted.setColorTable({qRgba(0, 0, 0, 0), qRgba(9, 9, 9, 255)});
        paletted.fill(0);
        paletted.setPixel(1, 2, 1);
        paletted.setPixel(4, 4, 7);
        QCOMPARE(Core::visibleRect(paletted, paletted.rect(), 0), QRect(1, 2, 1, 1));
    }

    // Scattered ink in random parts of random pictures, held against a look at every pixel.
    void agreesWithEveryPixel()
    {
        std::mt19937 random(7);
        const auto below = [&random](int n) { return int(random() % unsigned(n)); };
        for (int round = 0; round < 300; ++round) {
            const QSize size(1 + below(40), 1 + below(40));
            Inks inks;
            for (int i = below(6); i > 0; --i)
                inks.append({QPoint(below(size.width()), below(size.height())), below(256)});
            const QRect within(below(size.width()), below(size.height()), 1 + below(45), 1 + below(45));
            const int alphaAbove = below(2) == 0 ? 0 : 8;
            const QImage image = picture(QImage::Format_ARGB32_Premultiplied, size, inks);
            QCOMPARE(Core::visibleRect(image, within, alphaAbove), everyPixel(image, within, alphaAbove));
        }
    }
};

MB_TEST_MAIN(VisibleRectTest)
#include "VisibleRectTest.moc"
