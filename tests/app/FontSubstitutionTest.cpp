#include "tests/support/TestProfile.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {
// Dark pixels of a line of Chinese text in the program's family at that size and weight.
int inkOf(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    QImage image(pixelSize * 6, pixelSize * 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("春风十里"));
    p.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(line[x]) < 128 ? 1 : 0;
    }
    return ink;
}
} // namespace

// The family the texts and posters name resolves to a CJK face that has a bold of its own.
class FontSubstitutionTest : public QObject
{
    Q_OBJECT
private slots:
    void designFamilyResolvesToNotoSansCjk()
    {
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("Noto Sans CJK SC"));
    }

    void boldIsBoldAtEverySize_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("card text") << 18;
        QTest::newRow("poster title") << 40;
        QTest::newRow("poster figure, past synthetic bold") << 72;
    }
    void boldIsBoldAtEverySize()
    {
        QFETCH(int, pixelSize);
        const int regular = inkOf(pixelSize, false);
        const int bold = inkOf(pixelSize, true);
        QVERIFY(regular > 0);
        QVERIFY2(bold > regular * 5 / 4, qPrintable(QStringLiteral("regular %1, bold %2").arg(regular).arg(bold)));
    }
};

MB_TEST_MAIN(FontSubstitutionTest)
#include "FontSubstitutionTest.moc"
