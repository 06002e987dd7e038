#include "core/ConfigManager.h"
#include "pets/CompanionHub.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "ui/HomeScene.h"

#include <QFile>
#include <QSettings>

#include <memory>

using Desktop::CompanionHub;
using Desktop::HomeCharacter;

namespace {
HomeCharacter entry(int width, int height, double centerFrac = -1.0, double scale = 1.0)
{
    HomeCharacter c;
    if (width > 0) {
        c.frame = QPixmap(width, height);
        c.frame.fill(Qt::black);
    }
    c.centerFrac = centerFrac;
    c.scale = scale;
    return c;
}

const QDateTime T0(QDate(2026, 3, 14), QTime(9, 0));
} // namespace

// The home scene's layout and painting, and the plants' growth records in the hub.
class HomeSceneTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    CompanionHub* hub() { return CompanionHub::instance(); }
    Core::ConfigManager* cfg() { return Core::ConfigManager::instance(); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void oneCharacterStandsCentredOnTheFloor()
    {
        const QVector<QRect> rects = Desktop::lineUpCharacters({entry(100, 100, -1.0, Desktop::characterScale(QStringLiteral("plant")))}, 320, 0.6);
        QCOMPARE(rects, (QVector<QRect>{QRect(100, 92, 119, 119)}));
        QCOMPARE(rects.first().bottom(), 210);
        QCOMPARE(Desktop::lineUpCharacters({}, 320, 0.6), QVector<QRect>{});
        QCOMPARE(Desktop::homeHeightFraction(QStringLiteral("hillside_cottage_1")), 0.13);
        QCOMPARE(Desktop::homeHeightFraction(QStringLiteral("grey_nest")), 0.6);
    }

    // Placed by hand at 0.0, 1.0 and -0.5 (which counts as by hand and lands at 0); the automatic
    // entry after one placed by hand keeps its row place; a null frame takes a 1 px place.
    void placedByHandAndNullFrames()
    {
        const QVector<QRect> rects = Desktop::lineUpCharacters(
            {entry(20, 64, 0.0), entry(20, 64, 1.0), entry(20, 64, -0.5), entry(0, 0), entry(20, 64)}, 320, 0.2);
        // Base height 64, each 20 wide; the row is 20 * 4 + 1 + 4 gaps of 6 = 105 wide from x 107.
        QCOMPARE(rects[0].left(), 0);
        QCOMPARE(rects[1].right(), 319);
        QCOMPARE(rects[2].left(), 0);
        QCOMPARE(rects[3], QRect(107 + 3 * 26, 211 - 64, 1, 64));
        QCOMPARE(rects[4].left(), 107 + 3 * 26 + 7);
    }

    void sixTallCharactersShrinkToTheFloorOfTheirSize()
    {
        QVector<HomeCharacter> six(6, entry(100, 50));
        const QVector<QRect> rects = Desktop::lineUpCharacters(six, 320, 0.6);
        for (const QRect& r : rects) {
            QCOMPARE(r.height(), 32);
            QCOMPARE(r.bottom() + 1, 211);
        }
        QVERIFY(rects.first().left() < 0);
        const QVector<QRect> fits = Desktop::lineUpCharacters(QVector<HomeCharacter>(2, entry(100, 100)), 320, 0.6);
        QCOMPARE(fits, (QVector<QRect>{QRect(6, 211 - 151, 151, 151), QRect(163, 211 - 151, 151, 151)}));
    }

    // No room chosen, a room the user does not own, or a gallery picture not on this machine: no
    // room picture. The painted room shows; a picture without a pixel on the sample grid does not.
    void roomPictures()
    {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        QVERIFY(Desktop::currentRoomPixmap(64).isNull());
        config->setSkinBackground(QStringLiteral("warm_bedroom"));
        QCOMPARE(Desktop::roomSkinId(), QString());
        QVERIFY(Desktop::currentRoomPixmap(64).isNull());
        config->addOwnedSkin(QStringLiteral("warm_bedroom"));
        QCOMPARE(Desktop::roomSkinId(), QStringLiteral("warm_bedroom"));
        QVERIFY(!Desktop::roomArtBytes(QStringLiteral("warm_bedroom")).isEmpty());
        QVERIFY(!Desktop::currentRoomPixmap(64).isNull());
        QVERIFY(!Desktop::renderRoomPixmap(QStringLiteral("grey_nest"), 64).isNull());
        QVERIFY(Desktop::renderRoomPixmap(QStringLiteral("gallery:pic1"), 64).isNull());
        QVERIFY(Desktop::renderRoomPixmap(QStringLiteral("no_such_room"), 64).isNull());
        QVERIFY(Desktop::roomArtBytes(QStringLiteral("grey_nest")).isEmpty());

        QPixmap between(16, 16);
        between.fill(Qt::transparent);
        QImage dots = between.toImage();
        dots.setPixelColor(1, 1, Qt::red);
        QVERIFY(!Desktop::hasVisiblePixels(QPixmap::fromImage(dots)));
        dots.setPixelColor(4, 8, QColor(255, 0, 0, 9));
        QVERIFY(Desktop::hasVisiblePixels(QPixmap::fromImage(dots)));
    }

    // Two at one moment fill the window for 48 h; a time exactly 48 h old still counts.
    void fertilizeQuota()
    {
        const QString plant = QStringLiteral("cactus");
        const auto quota = [&](const QDateTime& at) {
            const Desktop::FertilizeQuota q = hub()->fertilizeQuota(plant, at);
            return QPair<int, int>(q.usesLeft, q.waitHours);
        };
        QCOMPARE(quota(T0), qMakePair(2, 0));
        hub()->fertilizePlant(plant, T0);
        QCOMPARE(quota(T0), qMakePair(1, 0));
        hub()->fertilizePlant(plant, T0);
        QCOMPARE(quota(T0), qMakePair(0, 48));
        QVERIFY(logged(QStringLiteral("fertilize cactus at 2026-03-14T09:00:00, window now 2/2")));
        QCOMPARE(quota(T0.addSecs(24 * 3600)), qMakePair(0, 24));
        QCOMPARE(quota(T0.addSecs(48 * 3600 - 59 * 60)), qMakePair(0, 1));
        QCOMPARE(quota(T0.addSecs(48 * 3600 - 61 * 60)), qMakePair(0, 2));
        QCOMPARE(quota(T0.addSecs(48 * 3600)), qMakePair(0, 1));
        QCOMPARE(quota(T0.addSecs(48 * 3600 + 1)).first, 2);
        QCOMPARE(quota(T0.addSecs(48 * 3600 + 60)), qMakePair(2, 0));

        // Far-future and broken entries count as nothing and leave at the next fertilisation.
        const auto key = Core::Keys::plantFertilizeTimes.at(QStringLiteral("rose"));
        cfg()->write(key, QStringList{T0.addSecs(301).toString(Qt::ISODate), QStringLiteral("soon"),
                                      T0.addSecs(400).toString(Qt::ISODate)});
        QCOMPARE(hub()->fertilizeQuota(QStringLiteral("rose"), T0).usesLeft, 2);
        cfg()->write(key, QStringList{T0.addSecs(300).toString(Qt::ISODate), QStringLiteral("soon")});
        QCOMPARE(hub()->fertilizeQuota(QStringLiteral("rose"), T0).usesLeft, 1);
        hub()->fertilizePlant(QStringLiteral("rose"), T0);
        QCOMPARE(cfg()->stored(key).toStringList(),
                 (QStringList{T0.addSecs(300).toString(Qt::ISODate), T0.toString(Qt::ISODate)}));
        QCOMPARE(hub()->fertilizeQuota(QString(), T0).usesLeft, 2);
    }

    void bonusDaysAndCare()
    {
        const QString plant = QStringLiteral("cactus");
        QCOMPARE(hub()->addGrowthBonus(plant, 0.0), 0.0);
        QCOMPARE(hub()->addGrowthBonus(plant, -2.0), 0.0);
        QVERIFY(!logged(QStringLiteral("growth bonus")));
        QCOMPARE(hub()->addGrowthBonus(plant, 1.5), 1.5);
        QVERIFY(logged(QStringLiteral("growth bonus cactus -> 1.5 days")));

        const auto fernBonus = Core::Keys::plantGrowthBonus.at(QStringLiteral("fern"));
        cfg()->setStored(fernBonus, -3);
        QCOMPARE(hub()->growthBonusDays(QStringLiteral("fern")), 0.0);
        QCOMPARE(hub()->addGrowthBonus(QStringLiteral("fern"), 1.0), 1.0);
        QCOMPARE(cfg()->stored(fernBonus).toDouble(), 1.0);

        QCOMPARE(hub()->addCare(1, 2), 2);
        QCOMPARE(hub()->addCare(1, -5), 0);
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(1, QStringLiteral("CareCount"))).toInt(), 0);
        QVERIFY(logged(QStringLiteral("care slot 1 -> 0")));
        QCOMPARE(hub()->addCare(-1, 3), 0);
    }

    // Resting frames are made once per character and size (the same pictures come back, not new
    // copies); a character without them is not logged.
    void restFramesAreKeptPerSize()
    {
        const QSize size(80, 60);
        const RestFrames corgi = hub()->restFrames(QStringLiteral("corgi"), size);
        QVERIFY(!corgi.frames.isEmpty() && corgi.fps > 0);
        QCOMPARE(corgi.frames.first().size(), size);
        QVERIFY(logged(QStringLiteral("rest corgi: action=idle_lie")));
        QCOMPARE(hub()->restFrames(QStringLiteral("corgi"), size).frames.first().cacheKey(),
                 corgi.frames.first().cacheKey());
        const RestFrames smaller = hub()->restFrames(QStringLiteral("corgi"), QSize(40, 30));
        QCOMPARE(smaller.frames.first().size(), QSize(40, 30));
        QVERIFY(smaller.frames.first().cacheKey() != corgi.frames.first().cacheKey());
        QCOMPARE(hub()->restFrames(QStringLiteral("corgi"), QSize(40, 30)).frames.first().cacheKey(),
                 smaller.frames.first().cacheKey());
        QVERIFY(hub()->restFrames(QStringLiteral("cactus"), size).frames.isEmpty());
        QVERIFY(!logged(QStringLiteral("rest cactus")));
    }

    // A character's configuration is looked at once per process: growth added to it later is not
    // seen, and a plant without a growth start has no frame.
    void growthFrameProbesEachCharacterOnce()
    {
        Test::FakeClock clock(T0);
        const QString root = m_profile->dataDir();
        const QByteArray sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}";
        const QByteArray actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}";
        const QByteArray growth = ", \"growth\": {\"frames\": 4, \"hours_per_frame\": 24}";
        Test::writeCharacterFolder(root, QStringLiteral("sprout"), sprites, actions);
        QCOMPARE(hub()->plantGrowthFrame(QStringLiteral("sprout")), -1);
        Test::writeCharacterFolder(root, QStringLiteral("sprout"), sprites, actions, growth);
        QCOMPARE(hub()->plantGrowthFrame(QStringLiteral("sprout")), -1);

        Test::writeCharacterFolder(root, QStringLiteral("bulb"), sprites, actions, growth);
        QCOMPARE(hub()->plantGrowthFrame(QStringLiteral("bulb")), -1);
        const auto bulbStart = Core::Keys::plantGrowthStart.at(QStringLiteral("bulb"));
        cfg()->write(bulbStart, T0.addDays(-1));
        hub()->addGrowthBonus(QStringLiteral("bulb"), 1.0);
        QCOMPARE(hub()->plantGrowthFrame(QStringLiteral("bulb")), 2);
        cfg()->setStored(bulbStart, QStringLiteral("not a time"));
        QCOMPARE(hub()->plantGrowthFrame(QStringLiteral("bulb")), -1);
        QVERIFY(logged(QStringLiteral("growth start unreadable for \"bulb\" , re-seeding")));
        QCOMPARE(cfg()->stored(bulbStart).toString(), QStringLiteral("not a time"));
    }

    // The plants' records and the home's anchor keep the form in the file that they have always had.
    void recordsKeepTheirFormInTheFile()
    {
        Test::FakeClock clock(T0);
        const QString fern = QStringLiteral("fern");
        hub()->growthStart(fern, true);
        hub()->addGrowthBonus(fern, 1.5);
        hub()->fertilizePlant(fern, T0);
        hub()->setHomeAnchor(QPoint(12, -3));
        QCOMPARE(cfg()->save(), Core::ConfigManager::SaveResult::Written);

        const QString expectedPath = m_profile->configDir() + QStringLiteral("/expected.ini");
        {
            QSettings expected(expectedPath, QSettings::IniFormat);
            expected.setValue(QStringLiteral("Plants/fern/GrowthStart"), T0);
            expected.setValue(QStringLiteral("Plants/fern/GrowthBonus"), 1.5);
            expected.setValue(QStringLiteral("Plants/fern/FertilizeTimes"), QStringList{T0.toString(Qt::ISODate)});
            expected.setValue(QStringLiteral("Skin/HomeX"), 12);
            expected.setValue(QStringLiteral("Skin/HomeY"), -3);
        }
        const auto records = [](const QString& path) {
            QFile file(path);
            QStringList lines;
            if (!file.open(QIODevice::ReadOnly))
                return lines;
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.startsWith("fern\\") || line.startsWith("HomeX=") || line.startsWith("HomeY="))
                    lines << QString::fromUtf8(line);
            }
            return lines;
        };
        QCOMPARE(records(m_profile->iniPath()), records(expectedPath));
        QCOMPARE(records(expectedPath).size(), 5);
    }
};

MB_TEST_MAIN(HomeSceneTest)
#include "HomeSceneTest.moc"
