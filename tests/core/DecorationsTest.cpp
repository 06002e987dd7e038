#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::ConfigManager;

class DecorationsTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }
    static QStringList list(const Core::Key<QStringList>& key) { return cfg()->stored(key).toStringList(); }

private slots:
    void roomSkinOwnership_data()
    {
        QTest::addColumn<QStringList>("owned");
        QTest::addColumn<QStringList>("unlocked");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("has");
        QTest::newRow("free room") << QStringList() << QStringList() << "grey_nest" << true;
        QTest::newRow("bought room") << QStringList{"warm_bedroom"} << QStringList() << "warm_bedroom" << true;
        QTest::newRow("not bought") << QStringList() << QStringList() << "warm_bedroom" << false;
        QTest::newRow("case matters") << QStringList{"Warm_bedroom"} << QStringList() << "warm_bedroom" << false;
        QTest::newRow("gallery picture") << QStringList() << QStringList{"abc"} << "gallery:abc" << true;
        QTest::newRow("gallery locked") << QStringList() << QStringList{"abd"} << "gallery:abc" << false;
        QTest::newRow("gallery empty") << QStringList() << QStringList{""} << "gallery:" << false;
        QTest::newRow("empty") << QStringList() << QStringList() << "" << false;
    }
    void roomSkinOwnership()
    {
        QFETCH(QStringList, owned);
        QFETCH(QStringList, unlocked);
        QFETCH(QString, skin);
        QFETCH(bool, has);
        Test::TestProfile profile;
        cfg()->setStored(Core::Keys::ownedSkins, owned);
        cfg()->setStored(Core::Keys::unlockedGalleryIds, unlocked);
        QCOMPARE(cfg()->hasSkin(skin), has);
    }

    void addingRecordsOnlyWhatMustBeBought()
    {
        Test::TestProfile profile;
        cfg()->addOwnedSkin(QStringLiteral("grey_nest"));
        cfg()->addOwnedSkin(QStringLiteral("no_such_room"));
        QVERIFY(!cfg()->has(Core::Keys::ownedSkins));
        cfg()->addOwnedSkin(QStringLiteral("hillside_cottage_1"));
        cfg()->addOwnedSkin(QStringLiteral("warm_bedroom"));
        cfg()->addOwnedSkin(QStringLiteral("hillside_cottage_1"));
        QCOMPARE(list(Core::Keys::ownedSkins), (QStringList{"hillside_cottage_1", "warm_bedroom"}));
        QVERIFY(cfg()->ownsSkin(QStringLiteral("warm_bedroom")));

        cfg()->addOwnedDiaryBackground(QStringLiteral("lined"));
        cfg()->addOwnedDiaryBackground(QStringLiteral("lined"));
        cfg()->addOwnedDiaryBackground(QString());
        QCOMPARE(list(Core::Keys::ownedDiaryBackgrounds), QStringList{"lined"});
        QVERIFY(cfg()->ownsDiaryBackground(QStringLiteral("lined")));
        QVERIFY(!cfg()->ownsDiaryBackground(QString()));
        // Synchronised at once: a restart without save keeps them.
        profile.restartStore();
        QCOMPARE(list(Core::Keys::ownedSkins).size(), 2);
    }

    void wallpaperOwnership()
    {
        Test::TestProfile profile;
        QVERIFY(cfg()->ownsWallpaper(QStringLiteral("mist_green")));   // price 0
        cfg()->addOwnedWallpaper(QStringLiteral("mist_green"));
        cfg()->setStored(Core::Keys::ownedWallpapers, QStringList{"wp_gone"});
        QVERIFY(!cfg()->ownsWallpaper(QStringLiteral("wp_gone")));
        cfg()->addOwnedWallpaper(QStringLiteral("wp_gone"));
        QCOMPARE(list(Core::Keys::ownedWallpapers), QStringList{"wp_gone"});
        QVERIFY(!cfg()->ownsWallpaper(QString()));
    }

    void veilLimits_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("stored");
        QTest::newRow("50") << 50 << 102;
        QTest::newRow("102") << 102 << 102;
        QTest::newRow("150") << 150 << 150;
        QTest::newRow("191") << 191 << 191;
        QTest::newRow("250") << 250 << 191;
    }
    void veilLimits()
    {
        QFETCH(int, set);
        QFETCH(int, stored);
        Test::TestProfile profile;
        QCOMPARE(cfg()->read(Core::Keys::wallpaperVeil), 130);
        cfg()->setWallpaper(QStringLiteral("rain_blue"));
        QSignalSpy changed(cfg(), &ConfigManager::wallpaperChanged);
        cfg()->setWallpaperVeil(set);
        QCOMPARE(cfg()->stored(Core::Keys::wallpaperVeil).toInt(), stored);
        QCOMPARE(cfg()->read(Core::Keys::wallpaperVeil), stored);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("rain_blue"));
    }

    void handEditedVeilReadsClamped()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Skin]\nWallpaperVeil=300\n"));
        QCOMPARE(cfg()->read(Core::Keys::wallpaperVeil), 191);
        profile.plant().setStored(Core::Keys::wallpaperVeil, -4);
        QCOMPARE(cfg()->read(Core::Keys::wallpaperVeil), 102);
    }

    void settersSignalAfterWriting()
    {
        Test::TestProfile profile;
        QString seenSkin, seenWallpaper;
        connect(cfg(), &ConfigManager::skinBackgroundChanged, this,
                [&] { seenSkin = cfg()->read(Core::Keys::skinBackground); });
        connect(cfg(), &ConfigManager::wallpaperChanged, this,
                [&] { seenWallpaper = cfg()->read(Core::Keys::wallpaper); });
        cfg()->setSkinBackground(QStringLiteral("gallery:abc"));
        cfg()->setWallpaper(QStringLiteral("ink_paper"));
        QCOMPARE(seenSkin, QStringLiteral("gallery:abc"));
        QCOMPARE(seenWallpaper, QStringLiteral("ink_paper"));
        cfg()->write(Core::Keys::homeSkinHidden, true);
        profile.restartStore();
        QCOMPARE(cfg()->read(Core::Keys::skinBackground), QStringLiteral("gallery:abc"));
        QCOMPARE(cfg()->read(Core::Keys::wallpaper), QStringLiteral("ink_paper"));
        QVERIFY(cfg()->read(Core::Keys::homeSkinHidden));
    }
};

MB_TEST_MAIN(DecorationsTest)
#include "DecorationsTest.moc"
