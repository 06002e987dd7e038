#include "tests/support/TestProfile.h"
#include "tools/ToolIconPainter.h"

namespace {
const QStringList Keys{"image", "lock", "unlock", "private", "palette", "stopwatch", "ruler", "tally", "plus"};

QImage painted(const QString& key, int size, const QColor& colour, bool filled = false)
{
    return paintToolIcon(key, size, colour, filled).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool transparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}
} // namespace

class ToolIconPainterTest : public QObject
{
    Q_OBJECT

private slots:
    void unknownKeysPaintNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "clock";
        QTest::newRow("other case") << "Lock";
        QTest::newRow("padded") << " plus";
    }

    void unknownKeysPaintNothing()
    {
        QFETCH(QString, key);
        const QImage image = painted(key, 22, Qt::black);
        QCOMPARE(image.size(), QSize(22, 22));
        QVERIFY(transparent(image));
    }

    // Every key draws something at both sizes, and a second colour changes the colour only.
    void colourChangesOnlyTheColour_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("size");
        for (const QString& key : Keys) {
            if (key == QLatin1String("private"))
                continue;
            for (int size : {16, 22, 64})
                QTest::addRow("%s %d", qPrintable(key), size) << key << size;
        }
    }

    void colourChangesOnlyTheColour()
    {
        QFETCH(QString, key);
        QFETCH(int, size);
        const QImage red = painted(key, size, QColor(255, 0, 0));
        const QImage blue = painted(key, size, QColor(0, 0, 255));
        QCOMPARE(red.size(), QSize(size, size));
        QVERIFY(!transparent(red));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb r = red.pixel(x, y), b = blue.pixel(x, y);
                QCOMPARE(qAlpha(r), qAlpha(b));
                if (qAlpha(r) > 0) {
                    QVERIFY(qGreen(r) == 0 && qBlue(r) == 0);
                    QVERIFY(qRed(b) == 0 && qGreen(b) == 0);
                }
            }
        }
        // The flag belongs to "private" alone.
        QCOMPARE(painted(key, size, Qt::red, true), red);
    }

    void privateKeyholeKeepsItsColour()
    {
        for (bool filled : {false, true}) {
            const QRgb expected = filled ? qRgb(255, 244, 234) : qRgb(0, 0, 0);
            for (const QColor& colour : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
                const QImage image = painted(QStringLiteral("private"), 20, colour, filled);
                QCOMPARE(image.pixel(10, 11) | 0xff000000u, expected);
                QCOMPARE(qAlpha(image.pixel(10, 11)), 255);
            }
        }
        // Filled, the body takes the colour around the keyhole.
        QCOMPARE(painted(QStringLiteral("private"), 20, Qt::red, true).pixel(6, 14), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(painted(QStringLiteral("private"), 20, Qt::red, false).pixel(6, 14)), 0);
    }
};

MB_TEST_MAIN(ToolIconPainterTest)
#include "ToolIconPainterTest.moc"
