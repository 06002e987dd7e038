#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"
#include "ui/PanelBackgroundPainter.h"
#include "ui/SkinPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

class PanelBackgroundPainterTest : public QObject
{
    Q_OBJECT

    static QImage paint(const WallpaperDef* skin, QSize size = QSize(480, 300))
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintSkinBackground(painter, QRect(QPoint(0, 0), size), skin);
        return image;
    }
    static QString outputDir()
    {
        const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/skins");
        QDir().mkpath(dir);
        return dir;
    }
    static QString savePicture(const QString& path, const QImage& image)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path);
        return path;
    }
    static int distance(QColor a, QColor b)
    {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    }

private slots:
    void cleanup()
    {
        qunsetenv("MB_WALLPAPER_SPIKE");
        clearSkinCaches();
    }

    // Every built-in scheme and one picture skin, saved for a look.
    void builtInSchemesAndAPictureSkin()
    {
        Test::TestProfile profile;
        for (const char* id : {"mist_green", "warm_sand", "rain_blue", "dusk_rose", "ink_paper"}) {
            const WallpaperDef* skin = WallpaperCatalog::find(QLatin1String(id));
            QVERIFY(skin);
            const QImage image = paint(skin);
            image.save(outputDir() + QLatin1Char('/') + skin->id + QStringLiteral(".png"));
            QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
            if (skin->texture == 0) {   // the bare gradient, the vignette only near the corners
                QVERIFY(distance(image.pixelColor(240, 0), skin->top) <= 3);
                QVERIFY(distance(image.pixelColor(240, 299), skin->bottom) <= 3);
            }
        }
        const QString room =
            QString::fromUtf8(qgetenv("MB_SOURCE_DIR")) + QStringLiteral("/resources/rooms/hillside_cottage_1.png");
        QString id;
        QVERIFY(WallpaperCatalog::addUserWallpaper(room, &id));
        const WallpaperDef* picture = WallpaperCatalog::find(id);
        const QImage image = paint(picture);
        image.save(outputDir() + QStringLiteral("/picture_user.png"));
        QVERIFY(skinAccentColor(picture).isValid());
        QVERIFY(distance(image.pixelColor(240, 150), picture->top) > 30);   // the picture, not the gradient
        QVERIFY(WallpaperCatalog::removeUserWallpaper(id));
    }

    void lightening_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QColor>("result");
        QTest::newRow("half") << QColor(100, 150, 200) << 0.5 << QColor(178, 203, 228);
        QTest::newRow("two is white") << QColor(100, 150, 200) << 2.0 << QColor(255, 255, 255);
        QTest::newRow("negative keeps") << QColor(100, 150, 200, 40) << -1.0 << QColor(100, 150, 200, 255);
        QTest::newRow("quarter") << QColor(0, 10, 255) << 0.25 << QColor(64, 71, 255);
    }
    void lightening()
    {
        QFETCH(QColor, colour);
        QFETCH(double, factor);
        QFETCH(QColor, result);
        QCOMPARE(lightenColor(colour, factor), result);
    }

    void accentColours()
    {
        Test::TestProfile profile;
        QCOMPARE(skinAccentColor(WallpaperCatalog::find(QStringLiteral("warm_sand"))), QColor(217, 160, 94));
        QVERIFY(!skinAccentColor(nullptr).isValid());
        QCOMPARE(panelCardColor(WallpaperCatalog::find(QStringLiteral("warm_sand"))), QColor(255, 255, 255, 186));
        QVERIFY(!panelCardColor(nullptr).isValid());

        // Mean rgb(200,100,50): hue 20, saturation 153 clamped to 150, lightness set to 140.
        QImage solid(16, 16, QImage::Format_ARGB32);
        solid.fill(QColor(200, 100, 50));
        const QString warmFile = savePicture(profile.root() + "/warm.png", solid);
        WallpaperDef warm = pictureWallpaper(QStringLiteral("t1"), QString(), warmFile);
        QColor accent = skinAccentColor(&warm);
        QCOMPARE(accent, QColor::fromHsl(20, 150, 140));
        QVERIFY(qAbs(accent.red() - 208) <= 1 && qAbs(accent.green() - 117) <= 1 && qAbs(accent.blue() - 72) <= 1);

        // A weak colour is lifted to saturation 60; transparent pixels do not count.
        QImage pale(16, 16, QImage::Format_ARGB32);
        pale.fill(Qt::transparent);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                pale.setPixelColor(x, y, QColor(120, 130, 140));
        const QString greyFile = savePicture(profile.root() + "/pale.png", pale);
        WallpaperDef grey = pictureWallpaper(QStringLiteral("t2"), QString(), greyFile);
        accent = skinAccentColor(&grey);
        QCOMPARE(accent.hslSaturation(), 60);
        QCOMPARE(accent.lightness(), 140);
        QVERIFY(qAbs(accent.hslHue() - 210) <= 1);

        // Fully transparent: no accent, and it stays so until the caches are cleared.
        QImage clear(8, 8, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const QString path = savePicture(profile.root() + "/clear.png", clear);
        WallpaperDef none = pictureWallpaper(QStringLiteral("t3"), QString(), path);
        QVERIFY(!skinAccentColor(&none).isValid());
        savePicture(path, solid);
        QVERIFY(!skinAccentColor(&none).isValid());
        clearSkinCaches();
        QCOMPARE(skinAccentColor(&none), QColor::fromHsl(20, 150, 140));

        WallpaperDef scheme = pictureWallpaper(QStringLiteral("t4"), QString(), path);
        scheme.picture = 0;
        QVERIFY(!skinAccentColor(&scheme).isValid());
    }

    void spikeOverridesTheChoice()
    {
        Test::TestProfile profile;
        Core::ConfigManager::instance()->setWallpaper(QStringLiteral("rain_blue"));
        QCOMPARE(currentPanelSkin(), WallpaperCatalog::find(QStringLiteral("rain_blue")));
        qputenv("MB_WALLPAPER_SPIKE", "off");
        QCOMPARE(currentPanelSkin(), nullptr);
        qputenv("MB_WALLPAPER_SPIKE", "none");
        QCOMPARE(currentPanelSkin(), nullptr);
        qputenv("MB_WALLPAPER_SPIKE", "Off");
        QCOMPARE(currentPanelSkin(), nullptr);
        qputenv("MB_WALLPAPER_SPIKE", "ink_paper");
        QCOMPARE(currentPanelSkin(), WallpaperCatalog::find(QStringLiteral("ink_paper")));
        qputenv("MB_WALLPAPER_SPIKE", "file:/tmp/a.png");
        const WallpaperDef* probe = currentPanelSkin();
        QCOMPARE(probe->id, QStringLiteral("__probe"));
        QCOMPARE(probe->file, QStringLiteral("/tmp/a.png"));
        QCOMPARE(probe->picture, 1);
        QCOMPARE(probe->top, QColor(247, 247, 245));
        QVERIFY(!probe->accent.isValid());
        qputenv("MB_WALLPAPER_SPIKE", "file:b.jpg");
        QCOMPARE(currentPanelSkin(), probe);
        QCOMPARE(probe->file, QStringLiteral("b.jpg"));
        qunsetenv("MB_WALLPAPER_SPIKE");
        Core::ConfigManager::instance()->setWallpaper(QStringLiteral("gone"));
        QCOMPARE(currentPanelSkin(), nullptr);
    }

    // Spacing max(w / 24, 20): the first dot (v = 0) sits at half a spacing from the corner.
    void dotSpacingFollowsTheWidth()
    {
        const WallpaperDef* rain = WallpaperCatalog::find(QStringLiteral("rain_blue"));
        WallpaperDef bare = *rain;
        bare.texture = 0;
        for (int width : {480, 960}) {
            const QImage dots = paint(rain, QSize(width, 200));
            const QImage plain = paint(&bare, QSize(width, 200));
            const int at = qMax(width / 24, 20) / 2, other = width == 480 ? 20 : 10;
            QVERIFY2(dots.pixel(at, at) != plain.pixel(at, at), qPrintable(QString::number(width)));
            QCOMPARE(dots.pixel(other, other), plain.pixel(other, other));
        }
    }

    void nothingToPaint()
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::red);
        paintSkinBackground(painter, QRect(0, 0, 40, 40), nullptr);
        paintSkinBackground(painter, QRect(5, 5, 0, 10), WallpaperCatalog::find(QStringLiteral("mist_green")));
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        painter.end();
        QCOMPARE(image, paint(nullptr, QSize(40, 40)));
        QCOMPARE(image.pixel(20, 20), qRgba(0, 0, 0, 0));
    }

    // 2000 x 1000 covering 400 x 400 becomes 800 x 400, drawn 200 pixels left of the panel.
    void pictureIsCroppedByItsFocus()
    {
        Test::TestProfile profile;
        QImage source(2000, 1000, QImage::Format_RGB32);
        source.fill(Qt::blue);
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x)
                source.setPixelColor(x, y, x < 500 ? Qt::red : Qt::green);
        const QString wideFile = savePicture(profile.root() + "/wide.png", source);
        WallpaperDef wide = pictureWallpaper(QStringLiteral("wide"), QString(), wideFile);
        QCOMPARE(scaledSkinPixmap(&wide, QSize(400, 400)).size(), QSize(800, 400));
        QVERIFY(scaledSkinPixmap(&wide, QSize(0, 400)).isNull());
        const QImage panel = paint(&wide, QSize(400, 400));
        QVERIFY(panel.pixelColor(100, 200).green() > 200);
        QVERIFY(panel.pixelColor(300, 200).blue() > 200);
        QVERIFY(panel.pixelColor(100, 200).red() < 30);

        // A tall picture in a square panel: focus 0 keeps its top in view, focus 1 its bottom.
        QImage tall(100, 400, QImage::Format_RGB32);
        tall.fill(Qt::red);
        for (int y = 300; y < 400; ++y)
            for (int x = 0; x < 100; ++x)
                tall.setPixelColor(x, y, Qt::green);
        const QString topFile = savePicture(profile.root() + "/tall.png", tall);
        WallpaperDef top = pictureWallpaper(QStringLiteral("tall"), QString(), topFile);
        top.focus = 0.0;
        WallpaperDef bottom = top;
        bottom.focus = 1.0;
        QVERIFY(paint(&top, QSize(100, 100)).pixelColor(50, 50).red() > 200);
        QVERIFY(paint(&bottom, QSize(100, 100)).pixelColor(50, 50).green() > 200);
    }

    void picturesAreFoundUnderOtherExtensionsAndFolders()
    {
        Test::TestProfile profile;
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(profile.root());
        const QString app = QCoreApplication::applicationDirPath();
        const QString sub = QStringLiteral("skinfind_") + QString::number(QCoreApplication::applicationPid());
        QImage red(4, 4, QImage::Format_RGB32), green(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        green.fill(Qt::green);
        // ".png" one folder up, ".jpg" beside the program: the name is tried everywhere first.
        savePicture(app + "/../" + sub + "/pic.png", red);
        savePicture(app + "/" + sub + "/pic.jpg", green);
        const QByteArray found = readSkinImageBytes(sub + "/pic.png");
        const QByteArray jpg = readSkinImageBytes(sub + "/pic.jpg");
        const QByteArray missingPng = readSkinImageBytes(sub + "/pic.bmp");
        QDir(app + "/../" + sub).removeRecursively();
        const QByteArray onlyJpg = readSkinImageBytes(sub + "/pic.png");
        QDir(app + "/" + sub).removeRecursively();

        QCOMPARE(QImage::fromData(found).pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(QImage::fromData(jpg).pixelColor(1, 1).green() > 200);
        QCOMPARE(QImage::fromData(missingPng).pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(QImage::fromData(onlyJpg).pixelColor(1, 1).green() > 200);

        // No extension, or a dot only in a folder name: the name alone.
        savePicture(profile.root() + "/a.d/pic.png", red);
        QVERIFY(readSkinImageBytes(QStringLiteral("a.d/pic")).isEmpty());
        QVERIFY(!readSkinImageBytes(QStringLiteral("a.d/pic.jpg")).isEmpty());
        QVERIFY(readSkinImageBytes(QString()).isEmpty());
        QDir::setCurrent(cwd);
    }

    void picturesAndPreviewsAreCachedUntilCleared()
    {
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/later.png");
        WallpaperDef later = pictureWallpaper(QStringLiteral("later"), QString(), path);
        QVERIFY(!skinHasPicture(&later));
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        savePicture(path, green);
        QVERIFY(!skinHasPicture(&later));   // the failed lookup is remembered
        const QPixmap fallback = wallpaperPreviewPixmap(&later, QSize(20, 10));
        clearSkinCaches();
        QVERIFY(skinHasPicture(&later));
        const QImage preview = wallpaperPreviewPixmap(&later, QSize(20, 10)).toImage();
        QCOMPARE(preview.size(), QSize(20, 10));
        QCOMPARE(preview.pixelColor(10, 5), QColor(Qt::green));
        QVERIFY(fallback.toImage().pixelColor(10, 5) != QColor(Qt::green));
        QVERIFY(wallpaperPreviewPixmap(&later, QSize(0, 10)).isNull());

        // A colour scheme's preview is the scheme painted into the preview size.
        const WallpaperDef* mist = WallpaperCatalog::find(QStringLiteral("mist_green"));
        QCOMPARE(wallpaperPreviewPixmap(mist, QSize(120, 80)).toImage().convertToFormat(QImage::Format_ARGB32),
                 paint(mist, QSize(120, 80)).convertToFormat(QImage::Format_ARGB32));
    }
};

MB_TEST_MAIN(PanelBackgroundPainterTest)
#include "PanelBackgroundPainterTest.moc"
