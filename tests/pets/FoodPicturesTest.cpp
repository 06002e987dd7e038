#include "companion/FoodCatalog.h"
#include "pets/FoodPictures.h"
#include "tests/support/TestProfile.h"

using Desktop::paintFoodPlaceholder;

// The placeholder a food without a picture shows.
class FoodPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void placeholderColoursByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("plain") << 0 << QColor(255, 165, 60);
        QTest::newRow("special") << 1 << QColor(255, 100, 150);
        QTest::newRow("priced") << 2 << QColor(100, 200, 100);
        QTest::newRow("premium") << 3 << QColor(200, 130, 255);
        QTest::newRow("other") << 7 << QColor(180, 180, 180);
    }

    void placeholderColoursByType()
    {
        QFETCH(int, type);
        QFETCH(QColor, colour);
        FoodItem food;
        food.type = type;
        food.name = QStringLiteral("Wa");
        const QImage picture = paintFoodPlaceholder(&food, 48).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        QCOMPARE(picture.pixelColor(10, 24), colour);   // inside the disc, left of the letter
        QCOMPARE(picture.pixelColor(1, 1).alpha(), 0);
        QVERIFY(picture.pixelColor(24, 24) != colour || picture.pixelColor(26, 22) != colour);
        QCOMPARE(paintFoodPlaceholder(&food, 96).size(), QSize(96, 96));
    }
};

MB_TEST_MAIN(FoodPicturesTest)
#include "FoodPicturesTest.moc"
