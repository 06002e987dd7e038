#include "companion/UserWallpapers.h"
#include "companion/WallpaperCatalog.h"
#include "content/ArtStore.h"
#include "core/ResourceFolders.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The manifest is looked for in the per-user data folder first, so a fixture there stands in for the one
// that ships beside the program.
class WallpaperCatalogTest : public QObject
{
    Q_OBJECT

    static void writeManifest(const QByteArray& json)
    {
        const QString path = Core::ResourceFolders::downloadedRoot() + QStringLiteral("/wallpapers/manifest.json");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        WallpaperCatalog::reload();
    }
    // The built-in schemes and the user's wallpapers alone.
    static void writeEmptyManifest() { writeManifest("{\"wallpapers\": []}"); }
    static QStringList ids()
    {
        QStringList list;
        for (const WallpaperDef* def : WallpaperCatalog::all())
            list.append(def->id);
        return list;
    }
    static QString writePicture(const QString& path, QSize size, QColor top = Qt::red, QColor bottom = Qt::blue)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(bottom);
        // A band that tells which part of the source survived the crop.
        for (int y = 0; y < size.height() / 2; ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, top);
        image.save(path);
        return path;
    }
    static QStringList folderEntries()
    {
        return QDir(userWallpaperDir()).entryList(QDir::Files, QDir::Name);
    }

    const QStringList builtIns{"mist_green", "warm_sand", "rain_blue", "dusk_rose", "ink_paper"};

private slots:
    void cleanup() { WallpaperCatalog::reload(); }

    void builtInSchemes()
    {
        Test::TestProfile profile;
        writeEmptyManifest();
        QCOMPARE(ids(), builtIns);
        const WallpaperDef* rain = WallpaperCatalog::find(QStringLiteral("rain_blue"));
        QVERIFY(rain);
        QCOMPARE(rain->name, QStringLiteral("雨后"));
        QCOMPARE(rain->top, QColor(239, 244, 251));
        QCOMPARE(rain->bottom, QColor(223, 232, 245));
        QCOMPARE(rain->accent, QColor(127, 159, 198));
        QCOMPARE(rain->texture, 2);
        QCOMPARE(rain->picture, 0);
        QCOMPARE(rain->points, 0);
        QVERIFY(!rain->user);
        QCOMPARE(WallpaperCatalog::find(QString()), nullptr);
        QCOMPARE(WallpaperCatalog::find(QStringLiteral("RAIN_BLUE")), nullptr);
    }

    // The manifest beside the program: picture wallpapers after the built-ins, each with its colours and a
    // preview that loads; the picture ships beside the program or the demo server hands it out.
    void shippedManifestListsPictureWallpapers()
    {
        Test::TestProfile profile;
        WallpaperCatalog::reload();
        QCOMPARE(ids().mid(0, builtIns.size()), builtIns);
        const QString served = qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/server/demo-data/wallpapers/");
        int pictures = 0, free = 0, downloads = 0;
        for (const WallpaperDef* def : WallpaperCatalog::all()) {
            if (!def->picture)
                continue;
            ++pictures;
            free += def->points == 0;
            QVERIFY2(def->name != def->id && def->accent.isValid(), qPrintable(def->id));
            QVERIFY2(def->top != QColor(247, 247, 245) && def->bottom != QColor(239, 239, 236), qPrintable(def->id));
            const QImage preview(Core::ArtStore::instance()->resolvePath(def->preview));
            QVERIFY2(!preview.isNull(), qPrintable(def->preview));
            const bool ships = !QImage::fromData(readResourceFile(def->file)).isNull();
            const bool download = !QImage(served + def->id + QStringLiteral(".jpg")).isNull();
            QVERIFY2(ships != download, qPrintable(def->id));
            QCOMPARE(def->file, QStringLiteral("resources/wallpapers/") + def->id + QStringLiteral(".jpg"));
            downloads += download;
        }
        QVERIFY(pictures >= 8);
        QVERIFY(free >= 1 && free * 2 < pictures);
        QVERIFY(downloads >= 1);
        QVERIFY(!profile.logText().contains(QStringLiteral("[W][Wallpaper]")));
    }

    void manifestEntriesWithDefaultsAndLimits()
    {
        Test::TestProfile profile;
        writeManifest("{\"wallpapers\": ["
                      "{\"id\": \"wp_only\"},"
                      "{\"id\": \"mist_green\", \"top\": \"#000000\"},"
                      "{\"name\": \"no id\"},"
                      "{\"id\": \"wp_full\", \"name\": \"湖\", \"file\": \"x/lake.jpg\", \"top\": \"#102030\","
                      " \"bottom\": \"navy\", \"accent\": \"#abc\", \"focus\": 2.5, \"points\": -30,"
                      " \"preview\": \":/p.jpg\"},"
                      "{\"id\": \"wp_low\", \"focus\": -1, \"points\": 40, \"top\": \"nocolour\", \"accent\": 7},"
                      "{\"id\": \"wp_only\"}"
                      "]}");
        QCOMPARE(ids(), builtIns + QStringList({"wp_only", "wp_full", "wp_low"}));

        const WallpaperDef* only = WallpaperCatalog::find(QStringLiteral("wp_only"));
        QCOMPARE(only->name, QStringLiteral("wp_only"));
        QCOMPARE(only->file, QStringLiteral("resources/wallpapers/wp_only.png"));
        QCOMPARE(only->top, QColor(247, 247, 245));
        QCOMPARE(only->bottom, QColor(239, 239, 236));
        QVERIFY(!only->accent.isValid());
        QCOMPARE(only->focus, 0.5);
        QCOMPARE(only->points, 0);
        QCOMPARE(only->preview, QStringLiteral(":/wallpapers/wp_only.jpg"));
        QCOMPARE(only->picture, 1);
        QCOMPARE(only->texture, 0);

        const WallpaperDef* full = WallpaperCatalog::find(QStringLiteral("wp_full"));
        QCOMPARE(full->name, QStringLiteral("湖"));
        QCOMPARE(full->file, QStringLiteral("x/lake.jpg"));
        QCOMPARE(full->top, QColor(0x10, 0x20, 0x30));
        QCOMPARE(full->bottom, QColor(0, 0, 128));
        QCOMPARE(full->accent, QColor(0xaa, 0xbb, 0xcc));
        QCOMPARE(full->focus, 1.0);
        QCOMPARE(full->points, 0);
        const WallpaperDef* low = WallpaperCatalog::find(QStringLiteral("wp_low"));
        QCOMPARE(low->focus, 0.0);
        QCOMPARE(low->points, 40);
        QCOMPARE(low->top, QColor(247, 247, 245));
        QVERIFY(!low->accent.isValid());

        QCOMPARE(WallpaperCatalog::find(QStringLiteral("mist_green"))->top, QColor(238, 245, 240));
        const QString log = profile.logText();
        QVERIFY(log.contains(QStringLiteral("[W][Wallpaper] manifest id repeated, skipped: mist_green")));
        QVERIFY(log.contains(QStringLiteral("[W][Wallpaper] manifest id repeated, skipped: wp_only")));
    }

    void manifestThatIsNoObject_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("logged");
        QTest::newRow("array") << QByteArray("[1, 2]") << true;
        QTest::newRow("broken") << QByteArray("{\"wallpapers\": [") << true;
        QTest::newRow("no wallpapers array") << QByteArray("{\"other\": 1}") << false;
    }
    void manifestThatIsNoObject()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, logged);
        Test::TestProfile profile;
        writeManifest(json);
        QCOMPARE(ids(), builtIns);
        QCOMPARE(profile.logText().contains(QStringLiteral("[W][Wallpaper] manifest.json parse error: ")), logged);
    }

    void importCropsToTheMiddleBand_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::newRow("tall") << QSize(400, 1000) << " 夏日午后的海边小镇与灯塔和远山和白云朵朵很美 .png" << "夏日午后的海边小镇与灯塔和远山和";
        QTest::newRow("wide") << QSize(3200, 1000) << "sunset.v2.png" << "sunset.v2";
        QTest::newRow("only extension") << QSize(100, 100) << ".png" << "";
    }
    void importCropsToTheMiddleBand()
    {
        QFETCH(QSize, source);
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime::fromMSecsSinceEpoch(1767225600123));
        const QString path = writePicture(profile.root() + QLatin1Char('/') + fileName, source);

        QString id, error = QStringLiteral("stale");
        QVERIFY(WallpaperCatalog::addUserWallpaper(path, &id, &error));
        QCOMPARE(error, QString());
        QCOMPARE(id, QStringLiteral("user_1767225600123"));
        const QJsonObject entry = readUserIndex().at(0).toObject();
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), name.isEmpty() ? id : name);
        QCOMPARE(entry.value(QStringLiteral("file")).toString(), userWallpaperDir() + QLatin1Char('/') + id + ".jpg");

        const QImage saved(entry.value(QStringLiteral("file")).toString());
        QCOMPARE(saved.size(), QSize(1600, 1000));
        if (source == QSize(400, 1000)) {
            // Scaled to 1600 x 4000, rows 1500..2499 remain: the red/blue edge of row 2000 lies at 500.
            QVERIFY(saved.pixelColor(800, 480).red() > 200);
            QVERIFY(saved.pixelColor(800, 520).blue() > 200);
        } else if (source == QSize(3200, 1000)) {
            QVERIFY(saved.pixelColor(800, 250).red() > 200);
            QVERIFY(saved.pixelColor(800, 750).blue() > 200);
        }

        const WallpaperDef* def = WallpaperCatalog::find(id);
        QVERIFY(def);
        QVERIFY(def->user);
        QCOMPARE(def->picture, 1);
        QVERIFY(!def->accent.isValid());
        QCOMPARE(def->top, QColor(247, 247, 245));
        QVERIFY(def->preview.isEmpty());
        QCOMPARE(ids().last(), id);
    }

    void ninthImportIsRefusedAndChangesNothing()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;   // time stands still: every import asks for the same millisecond
        const QString path = writePicture(profile.root() + QStringLiteral("/p.png"), QSize(64, 40));
        QStringList made;
        for (int i = 0; i < 8; ++i) {
            QString id;
            QVERIFY(WallpaperCatalog::addUserWallpaper(path, &id));
            made.append(id);
        }
        made.removeDuplicates();
        QCOMPARE(made.size(), 8);
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 8);

        QFile index(userIndexPath());
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QByteArray before = index.readAll();
        index.close();
        const QStringList filesBefore = folderEntries();

        QString id = QStringLiteral("stale"), error;
        QVERIFY(!WallpaperCatalog::addUserWallpaper(path, &id, &error));
        QCOMPARE(error, QStringLiteral("limit"));
        QCOMPARE(id, QString());
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), before);
        QCOMPARE(folderEntries(), filesBefore);
    }

    void importErrors()
    {
        Test::TestProfile profile;
        QFile junk(profile.root() + QStringLiteral("/junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        QString error;
        QVERIFY(!WallpaperCatalog::addUserWallpaper(junk.fileName(), nullptr, &error));
        QCOMPARE(error, QStringLiteral("load"));
        QVERIFY(!WallpaperCatalog::addUserWallpaper(profile.root() + QStringLiteral("/missing.png"), nullptr, &error));
        QCOMPARE(error, QStringLiteral("load"));

        // The index cannot be written: the new picture goes again.
        const QString path = writePicture(profile.root() + QStringLiteral("/p.png"), QSize(64, 40));
        QVERIFY(QDir().mkpath(userIndexPath()));   // a folder where the index file belongs
        QVERIFY(!WallpaperCatalog::addUserWallpaper(path, nullptr, &error));
        QCOMPARE(error, QStringLiteral("write"));
        QCOMPARE(folderEntries(), QStringList());
    }

    void removalDeletesOnlyInsideTheFolder()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        const QString outside = writePicture(profile.root() + QStringLiteral("/keep.png"), QSize(64, 40));
        QString id;
        QVERIFY(WallpaperCatalog::addUserWallpaper(outside, &id));
        const QString inside = userWallpaperDir() + QLatin1Char('/') + id + QStringLiteral(".jpg");

        QJsonArray index = readUserIndex();
        index.append(QJsonObject{{"id", "user_1"}, {"name", "外面"}, {"file", outside}});
        index.append(QJsonObject{{"id", "user_2"}, {"name", "绕路"},
                                 {"file", QString(userWallpaperDir() + QStringLiteral("/../../../../keep.png"))}});
        QVERIFY(writeUserIndex(index));
        WallpaperCatalog::reload();
        QVERIFY(WallpaperCatalog::find(QStringLiteral("user_1")));

        QVERIFY(!WallpaperCatalog::removeUserWallpaper(QStringLiteral("user_9")));
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 3);

        QVERIFY(WallpaperCatalog::removeUserWallpaper(QStringLiteral("user_1")));
        QVERIFY(WallpaperCatalog::removeUserWallpaper(QStringLiteral("user_2")));
        QVERIFY(QFileInfo::exists(outside));
        QCOMPARE(WallpaperCatalog::find(QStringLiteral("user_1")), nullptr);

        QVERIFY(WallpaperCatalog::removeUserWallpaper(id));
        QVERIFY(!QFileInfo::exists(inside));
        QCOMPARE(WallpaperCatalog::find(id), nullptr);
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 0);
    }

    void indexEntriesThatAreNotListed()
    {
        Test::TestProfile profile;
        const QString picture = writePicture(profile.root() + QStringLiteral("/a.png"), QSize(16, 10));
        QVERIFY(writeUserIndex(QJsonArray{
            QJsonObject{{"id", "user_1"}, {"file", picture}},
            QJsonObject{{"id", "user_1"}, {"name", "again"}, {"file", picture}},
            QJsonObject{{"id", "rain_blue"}, {"file", picture}},
            QJsonObject{{"id", "user_gone"}, {"file", QString(profile.root() + QStringLiteral("/deleted.jpg"))}},
            QJsonObject{{"id", ""}, {"file", picture}},
        }));
        writeEmptyManifest();
        QCOMPARE(ids(), builtIns + QStringList({"user_1"}));
        QCOMPARE(WallpaperCatalog::find(QStringLiteral("user_1"))->name, QStringLiteral("user_1"));
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 5);   // hand-deleted pictures still count

        QFile damaged(userIndexPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("{ broken");
        damaged.close();
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 0);
        QVERIFY(QFileInfo::exists(userIndexPath() + QStringLiteral(".bad")));
    }

    void indexOfTheWrongShapeIsSetAsideNotOverwritten()
    {
        Test::TestProfile profile;
        const QByteArray array = R"([{"id":"user_1","file":"/somewhere/a.jpg"}])";
        QFile index(userIndexPath());
        QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        index.write(array);
        index.close();
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 0);
        const auto setAside = [] {
            QFile bad(userIndexPath() + QStringLiteral(".bad"));
            return bad.open(QIODevice::ReadOnly) ? bad.readAll() : QByteArray();
        };
        QCOMPARE(setAside(), array);
        QVERIFY(!QFileInfo::exists(userIndexPath()));

        QString id;
        QVERIFY(WallpaperCatalog::addUserWallpaper(writePicture(profile.root() + QStringLiteral("/b.png"), QSize(16, 10)),
                                                   &id));
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 1);
        QCOMPARE(setAside(), array);
    }

    void folderFollowsTheEnvironment()
    {
        Test::TestProfile profile;
        qputenv("MB_WALLPAPER_HOME", (profile.root() + QStringLiteral("/elsewhere")).toLocal8Bit());
        const QString dir = userWallpaperDir();
        qunsetenv("MB_WALLPAPER_HOME");
        QCOMPARE(dir, profile.root() + QStringLiteral("/elsewhere/wallpapers"));
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(userWallpaperDir(), profile.dataDir() + QStringLiteral("/wallpapers"));
    }
};

MB_TEST_MAIN(WallpaperCatalogTest)
#include "WallpaperCatalogTest.moc"
