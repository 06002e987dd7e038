#include "companion/RoomSkinCatalog.h"
#include "tests/support/TestProfile.h"

#include <QCoreApplication>
#include <QImage>

class RoomSkinCatalogTest : public QObject
{
    Q_OBJECT
private slots:
    void lookups()
    {
        QCOMPARE(RoomSkinCatalog::all().size(), 3);
        QCOMPARE(RoomSkinCatalog::find(QString()), nullptr);
        QCOMPARE(RoomSkinCatalog::findByProductId(QString()), nullptr);
        QCOMPARE(RoomSkinCatalog::findByProductId(QStringLiteral("room_skin_wool")),
                 RoomSkinCatalog::find(QStringLiteral("warm_bedroom")));
        QCOMPARE(RoomSkinCatalog::find(QStringLiteral("room_skin_wool")), nullptr);
        QVERIFY(RoomSkinCatalog::hasYard(QStringLiteral("hillside_cottage_1")));
        QVERIFY(!RoomSkinCatalog::hasYard(QStringLiteral("warm_bedroom")));
        QVERIFY(!RoomSkinCatalog::hasYard(QStringLiteral("no_room")));
        QVERIFY(RoomSkinCatalog::isFree(QStringLiteral("grey_nest")));
        QVERIFY(!RoomSkinCatalog::isFree(QStringLiteral("warm_bedroom")));
        QVERIFY(!RoomSkinCatalog::isFree(QString()));
        const RoomSkin* grey = RoomSkinCatalog::find(QStringLiteral("grey_nest"));
        QCOMPARE(grey->plain, 1);
        QVERIFY(grey->image.isEmpty());
        QCOMPARE(RoomSkinCatalog::find(QStringLiteral("hillside_cottage_1"))->price, 2500);
    }

    // The rooms with a picture ship it beside the program.
    void roomPicturesShip()
    {
        for (const RoomSkin* room : RoomSkinCatalog::all()) {
            if (room->plain != 0)
                continue;
            const QImage picture(QString::fromUtf8(qgetenv("MB_SOURCE_DIR")) + QLatin1Char('/') + room->image);
            QVERIFY2(!picture.isNull(), qPrintable(room->image));
            QCOMPARE(picture.width(), picture.height());
        }
    }
};

MB_TEST_MAIN(RoomSkinCatalogTest)
#include "RoomSkinCatalogTest.moc"
