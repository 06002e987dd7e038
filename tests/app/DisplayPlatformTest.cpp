#include "app/DisplayPlatform.h"
#include "tests/support/TestProfile.h"

// In a Wayland session the pets start as X clients (XWayland), since a Wayland client can neither
// place its windows nor keep them above others; a platform the user chose always stands.
class DisplayPlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("wayland session") << QByteArray("wayland-0") << QByteArray() << QByteArray("xcb;wayland");
        QTest::newRow("user chose wayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray();
        QTest::newRow("user chose xcb") << QByteArray("wayland-0") << QByteArray("xcb") << QByteArray();
        QTest::newRow("x session") << QByteArray() << QByteArray() << QByteArray();
    }

    void choice()
    {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, platform);
        QCOMPARE(App::platformForSession(wayland, chosen), platform);
    }
};

MB_TEST_MAIN(DisplayPlatformTest)
#include "DisplayPlatformTest.moc"
