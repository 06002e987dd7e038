#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QImage>

using Core::ConfigManager;

class BubbleBackgroundTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }
    static QString picture(const Test::TestProfile& profile, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = profile.root() + QStringLiteral("/in.png");
        image.save(path);
        return path;
    }

private slots:
    void sourceIsCappedAt512_data()
    {
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("wide") << QSize(2000, 1000) << QSize(512, 256);
        QTest::newRow("small stays") << QSize(300, 200) << QSize(300, 200);
        QTest::newRow("tall") << QSize(600, 1200) << QSize(256, 512);
        QTest::newRow("exactly 512") << QSize(512, 512) << QSize(512, 512);
    }
    void sourceIsCappedAt512()
    {
        QFETCH(QSize, input);
        QFETCH(QSize, stored);
        Test::TestProfile profile;
        QString error = QStringLiteral("stale");
        QVERIFY(cfg()->importBubbleBackground(picture(profile, input, Qt::darkGreen), &error));
        QCOMPARE(error, QString());
        QCOMPARE(cfg()->bubbleHome(), profile.dataDir() + QStringLiteral("/bubble"));
        QCOMPARE(QImage(cfg()->bubbleSourceImagePath()).size(), stored);
        QCOMPARE(QImage(cfg()->bubbleBgImagePath()).size(), stored);
        QVERIFY(cfg()->bubbleBgImage());
    }

    // Gray is (11 r + 16 g + 5 b) / 32 over the centre; dark below 128.
    void composedPictureAndItsGray_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("gray");
        QTest::addColumn<bool>("dark");
        QTest::newRow("density 0 is white") << QColor(Qt::black) << 0 << 255 << false;
        QTest::newRow("black at 100") << QColor(Qt::black) << 100 << 0 << true;
        QTest::newRow("gray 128") << QColor(128, 128, 128) << 100 << 128 << false;
        QTest::newRow("gray 127") << QColor(127, 127, 127) << 100 << 127 << true;
        QTest::newRow("red at 100") << QColor(255, 0, 0) << 100 << 87 << true;
        QTest::newRow("transparent over white") << QColor(0, 0, 0, 0) << 100 << 255 << false;
    }
    void composedPictureAndItsGray()
    {
        QFETCH(QColor, colour);
        QFETCH(int, density);
        QFETCH(int, gray);
        QFETCH(bool, dark);
        Test::TestProfile profile;
        cfg()->setStored(Core::Keys::bubbleBgDensity, density);
        QVERIFY(cfg()->importBubbleBackground(picture(profile, QSize(40, 30), colour)));
        const QImage composed(cfg()->bubbleBgImagePath());
        QCOMPARE(composed.pixelColor(20, 15).alpha(), 255);
        QCOMPARE(ConfigManager::averageGray(composed), gray);
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgGray), gray);
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgDark), dark);
        if (density == 100 && colour.alpha() == 255)
            QCOMPARE(composed.pixelColor(0, 0), colour);
    }

    void averageGrayMeasuresTheCentre()
    {
        QImage one(1, 1, QImage::Format_ARGB32);
        one.fill(QColor(64, 64, 64));
        QCOMPARE(ConfigManager::averageGray(one), 64);
        one.fill(QColor(64, 64, 64, 31));
        QCOMPARE(ConfigManager::averageGray(one), -1);

        // A white frame around a black centre: only the centre counts (x and y 2..7 of 10).
        QImage framed(10, 10, QImage::Format_ARGB32);
        framed.fill(Qt::white);
        for (int y = 2; y < 8; ++y)
            for (int x = 2; x < 8; ++x)
                framed.setPixelColor(x, y, Qt::black);
        QCOMPARE(ConfigManager::averageGray(framed), 0);
    }

    void densityChangesRecompose()
    {
        Test::TestProfile profile;
        QVERIFY(!cfg()->setBubbleBgDensity(-5));   // no source yet, the value is still stored
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgDensity), 0);
        cfg()->setStored(Core::Keys::bubbleBgDensity, 150);
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgDensity), 100);

        QVERIFY(cfg()->importBubbleBackground(picture(profile, QSize(20, 20), Qt::black)));
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgGray), 0);
        QVERIFY(cfg()->setBubbleBgDensity(0));
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgGray), 255);
        QCOMPARE(QImage(cfg()->bubbleBgImagePath()).pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(QImage(cfg()->bubbleSourceImagePath()).pixelColor(10, 10), QColor(Qt::black));
    }

    void undecodablePictureKeepsTheOldOne()
    {
        Test::TestProfile profile;
        QVERIFY(cfg()->importBubbleBackground(picture(profile, QSize(20, 20), Qt::black)));
        QFile junk(profile.root() + QStringLiteral("/junk.jpg"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no picture here");
        junk.close();
        QString error;
        QVERIFY(!cfg()->importBubbleBackground(junk.fileName(), &error));
        QCOMPARE(error, QStringLiteral("decode"));
        QCOMPARE(QImage(cfg()->bubbleSourceImagePath()).pixelColor(0, 0), QColor(Qt::black));

    }

    void flagNeedsTheFileAndClearingRemovesBoth()
    {
        Test::TestProfile profile;
        cfg()->setBubbleBgImage(true);
        QVERIFY(!cfg()->bubbleBgImage());   // no "bg.png"
        QVERIFY(cfg()->importBubbleBackground(picture(profile, QSize(20, 20), Qt::blue)));
        cfg()->clearBubbleBackground();
        QVERIFY(!QFile::exists(cfg()->bubbleBgImagePath()));
        QVERIFY(!QFile::exists(cfg()->bubbleSourceImagePath()));
        QVERIFY(!cfg()->bubbleBgImage());
        QVERIFY(cfg()->importBubbleBackground(picture(profile, QSize(20, 20), Qt::blue)));
        QVERIFY(cfg()->bubbleBgImage());
    }

    void environmentMovesTheFolder()
    {
        Test::TestProfile profile;
        qputenv("MB_BUBBLE_HOME", (profile.root() + QStringLiteral("/b")).toLocal8Bit());
        const QString home = cfg()->bubbleHome();
        const QString composed = cfg()->bubbleBgImagePath();
        qunsetenv("MB_BUBBLE_HOME");
        QCOMPARE(home, profile.root() + QStringLiteral("/b/bubble"));
        QCOMPARE(composed, home + QStringLiteral("/bg.png"));
    }

    void fontAndTextColour()
    {
        Test::TestProfile profile;
        QCOMPARE(cfg()->read(Core::Keys::bubbleFontFamily), QStringLiteral("Microsoft YaHei"));
        cfg()->setBubbleFontFamily(QStringLiteral("Noto Sans"));
        cfg()->setBubbleFontFamily(QString());
        QCOMPARE(cfg()->read(Core::Keys::bubbleFontFamily), QStringLiteral("Noto Sans"));
        cfg()->setBubbleTextColor(QStringLiteral("#336699"));
        QCOMPARE(cfg()->read(Core::Keys::bubbleTextColor), QStringLiteral("#336699"));
        cfg()->setBubbleTextColor(QString());
        QVERIFY(!cfg()->has(Core::Keys::bubbleTextColor));
        QCOMPARE(cfg()->read(Core::Keys::bubbleTextColor), QString());
    }
};

MB_TEST_MAIN(BubbleBackgroundTest)
#include "BubbleBackgroundTest.moc"
