#include "effects/CelebrationOverlay.h"
#include "effects/EffectTimelines.h"
#include "effects/FireworkOverlay.h"
#include "effects/FireworkPresets.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/FakeVoices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QPointer>
#include <QScreen>

using namespace Desktop;

namespace {
const QString OverlayName = QStringLiteral("fireworkOverlay");

FireworkOverlay* onlyOverlay()
{
    const QList<QWidget*> windows = Test::visibleTopLevels(OverlayName);
    return windows.size() == 1 ? qobject_cast<FireworkOverlay*>(windows.first()) : nullptr;
}

QString shippedPresets()
{
    return qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources/fireworks");
}

// One overlay test: a profile over the shipped presets (or another folder), fake voices, a fake clock.
struct Scene
{
    explicit Scene(const QString& presets = shippedPresets())
    {
        qputenv("MB_FIREWORK_DIR", presets.toUtf8());
        qputenv("MB_SOUND_DIR", (profile.root() + "/no-sounds").toUtf8());
    }
    ~Scene()
    {
        Test::deleteTopLevels(OverlayName);
        qunsetenv("MB_FIREWORK_DIR");
        qunsetenv("MB_SOUND_DIR");
    }
    // Moves the clock on and runs one frame.
    void frameAfter(FireworkOverlay* overlay, int ms)
    {
        clock.advanceMs(ms);
        overlay->step();
    }

    Test::TestProfile profile;
    Test::FakeVoices voices;
    Test::FakeClock clock;
};
} // namespace

// The firework window over the desktop or at a pet's feet, on a fake clock; and the celebration.
class FireworkOverlayTest : public QObject
{
    Q_OBJECT

private slots:
    void localShowsStandAtThePetsFeet_data()
    {
        // The offscreen screen is 800x600 (centre x 399).
        QTest::addColumn<QRect>("pet");
        QTest::addColumn<QString>("line");
        QTest::newRow("96 px") << QRect(100, 300, 96, 96)
                               << "local confetti_cannon foot=147,395 side=1056 geo=-256,-456 availX=399 origin=403,851 dirX=1";
        QTest::newRow("24 px at the right edge") << QRect(770, 200, 24, 24)
                                                 << "local confetti_cannon foot=781,223 side=320 geo=480,63 availX=399 origin=301,160 dirX=-1";
        QTest::newRow("200 px") << QRect(100, 100, 200, 200)
                                << "local confetti_cannon foot=199,299 side=1400 geo=-600,-800 availX=399 origin=799,1099 dirX=1";
        QTest::newRow("at the centre points left") << QRect(352, 100, 96, 96)
                                                   << "local confetti_cannon foot=399,195 side=1056 geo=-256,-456 availX=399 origin=655,651 dirX=-1";
    }
    void localShowsStandAtThePetsFeet()
    {
        QFETCH(QRect, pet);
        QFETCH(QString, line);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
        Scene scene;
        Test::LineCatcher log(LogCategory::FireworkOverlay);
        FireworkOverlay::launchLocal("confetti_cannon", pet);
        QCOMPARE(log.lines, QStringList{line});
        FireworkOverlay* overlay = onlyOverlay();
        QVERIFY(overlay);
        QVERIFY(overlay->fireworkShow().isActive());
        // The cannon stands beside the pet, tilted toward the middle of the screen, and the confetti
        // leaves from its mouth.
        QCOMPARE(overlay->launcherAngle(), 40 * overlay->direction());
        QVERIFY((overlay->muzzle().x() - overlay->launcherRect().center().x()) * overlay->direction() > 0);
        scene.frameAfter(overlay, 0);
        scene.frameAfter(overlay, 16);
        QVERIFY(overlay->fireworkShow().particleCount() > 0);
        const FireworkParticle piece = overlay->fireworkShow().particles().last();
        QVERIFY(piece.vx * overlay->direction() > 0);
        // Pops make no smoke.
        QVERIFY(overlay->smoke().puffs().isEmpty());
    }

    void launchesThatOpenNothing()
    {
        Scene scene;
        Test::LineCatcher log(LogCategory::FireworkOverlay);
        FireworkOverlay::launchLocal("golden_willow", QRect(100, 100, 96, 96));
        FireworkOverlay::launchLocal("nothing", QRect(100, 100, 96, 96));
        FireworkOverlay::launch("nothing");
        QCOMPARE(log.lines, QStringList{"preset 'golden_willow' is not local; use launch() instead"});
        QVERIFY(Test::visibleTopLevels(OverlayName).isEmpty());

        // A preset whose show cannot start closes as soon as it is shown, silently.
        FireworkPreset empty = FireworkPresets::find("willow");
        empty.timeline.clear();
        Test::LineCatcher sound(LogCategory::FireworkSound);
        FireworkOverlay::launchPreset(empty);
        QPointer<FireworkOverlay> overlay = onlyOverlay();
        QVERIFY(overlay);
        QTRY_VERIFY(!overlay || !overlay->isVisible());
        QVERIFY(!sound.lines.join('\n').contains("start cues"));
    }

    void aShellSmokesAtTheMuzzleOnce()
    {
        Scene scene;
        FireworkOverlay::launch("golden_willow");
        FireworkOverlay* overlay = onlyOverlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(overlay->launcherRect().isValid());
        // The willow's launcher stands on the bottom edge in the middle.
        QCOMPARE(overlay->launcherRect().bottom(), 600.0);
        QCOMPARE(overlay->muzzle(), QPointF(400, 600 - 600 * 0.055));
        scene.frameAfter(overlay, 0);
        QCOMPARE(overlay->smoke().puffs().size(), 10);
        const double firstY = overlay->smoke().puffs().first().y;
        scene.frameAfter(overlay, 16);
        scene.frameAfter(overlay, 16);
        QCOMPARE(overlay->smoke().puffs().size(), 10);
        QVERIFY(overlay->smoke().puffs().first().y < firstY);

        // A late frame: the show catches up to the clock, the smoke moves by at most 100 ms.
        const double age = overlay->smoke().puffs().first().age;
        scene.frameAfter(overlay, 500);
        QCOMPARE(overlay->fireworkShow().nowMs(), 532);
        QCOMPARE(overlay->smoke().puffs().first().age, age + 100);

        QPointer<FireworkOverlay> guard = overlay;
        scene.frameAfter(overlay, 5790 - 532);
        QVERIFY(overlay->isVisible());
        scene.frameAfter(overlay, 10);
        QVERIFY(!overlay->isVisible());
        QTRY_VERIFY(!guard);
    }

    void popsNeverSmoke()
    {
        Scene scene;
        FireworkPreset preset = FireworkPresets::find("ring_salute");
        preset.launcher = FireworkPresets::find("golden_willow").launcher;
        FireworkOverlay::launchPreset(preset);
        FireworkOverlay* overlay = onlyOverlay();
        QVERIFY(overlay && overlay->launcherRect().isValid());
        for (int i = 0; i < 10; ++i)
            scene.frameAfter(overlay, 16);
        QVERIFY(overlay->smoke().puffs().isEmpty());
        QVERIFY(overlay->fireworkShow().particleCount() > 0);
    }

    void aMissingLauncherPictureLeavesTheShow()
    {
        QTemporaryDir presets;
        Scene scene(presets.path());
        Test::LineCatcher log(LogCategory::FireworkOverlay);
        FireworkOverlay::launch("chrysanthemum");
        QCOMPARE(log.lines, QStringList{"launcher art not loaded: " + QDir::cleanPath(presets.path()) + "/launchers/chrysanthemum.png"});
        FireworkOverlay* overlay = onlyOverlay();
        QVERIFY(overlay);
        QVERIFY(overlay->launcherRect().isNull());
        scene.frameAfter(overlay, 0);
        scene.frameAfter(overlay, 100);
        QVERIFY(overlay->fireworkShow().particleCount() > 0);
        QVERIFY(overlay->smoke().puffs().isEmpty());
    }

    void showsPlayTheirSounds()
    {
        Scene scene;
        QTemporaryDir sounds;
        for (const char* name : {"boom", "whistle", "crackle", "crackle_b", "crackle_c", "pop"})
            QFile(sounds.filePath(QString::fromLatin1(name) + ".wav")).open(QIODevice::WriteOnly);
        qputenv("MB_SOUND_DIR", sounds.path().toUtf8());
        FireworkOverlay::launch("willow");
        FireworkOverlay* overlay = onlyOverlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->cuePlayer().cues().size(), 6);
        scene.frameAfter(overlay, 0);
        scene.frameAfter(overlay, 640);
        QCOMPARE(scene.voices.played.size(), 3);
        QCOMPARE(scene.voices.played.last().name, QString("boom"));
    }

    // Pictures for looking at: the cannon beside a pet, the golden willow's launcher with its smoke,
    // the paper-plane landing.
    void picturesOfTheShows()
    {
        {
            Scene scene;
            FireworkOverlay::launchLocal("confetti_cannon", QRect(560, 380, 96, 96));
            FireworkOverlay* overlay = onlyOverlay();
            QVERIFY(overlay);
            for (int i = 0; i < 40; ++i)
                scene.frameAfter(overlay, 16);
            Test::saveEffectPicture(overlay, "firework-confetti-cannon");
        }
        {
            Scene scene;
            FireworkOverlay::launch("golden_willow");
            FireworkOverlay* overlay = onlyOverlay();
            QVERIFY(overlay);
            for (int i = 0; i < 20; ++i)
                scene.frameAfter(overlay, 16);
            Test::saveEffectPicture(overlay, "firework-golden-willow-launch", QColor(18, 22, 40));
        }
        {
            Scene scene;
            FireworkOverlay::launchLocal("paper_plane_landing", QRect(300, 300, 96, 96));
            FireworkOverlay* overlay = onlyOverlay();
            QVERIFY(overlay);
            for (int i = 0; i < 16; ++i)
                scene.frameAfter(overlay, 16);
            QVERIFY(overlay->fireworkShow().particleCount() > 0);
            Test::saveEffectPicture(overlay, "firework-paper-plane-landing");
        }
    }

    void theCelebrationComesInThreeWavesAndFades()
    {
        Test::TestProfile profile;
        CelebrationOverlay::showCelebration();
        const QList<QWidget*> windows = Test::visibleTopLevels("celebrationOverlay");
        QCOMPARE(windows.size(), 1);
        QPointer<CelebrationOverlay> overlay = qobject_cast<CelebrationOverlay*>(windows.first());
        QCOMPARE(overlay->geometry(), QRect(0, 0, 800, 600));
        const QMap<int, int> countAfterTick = {{7, 0}, {8, 26}, {44, 26}, {45, 52}, {82, 52}, {83, 78}, {199, 78}};
        for (int tick = 1; tick <= 199; ++tick) {
            overlay->step();
            if (countAfterTick.contains(tick))
                QCOMPARE(overlay->particleCount(), countAfterTick[tick]);
            if (tick == 63)
                Test::saveEffectPicture(overlay, "celebration-1000ms", QColor(18, 22, 40));
            if (tick == 156)
                QCOMPARE(overlay->fade(), 1.0);
        }
        // The fade is painted: a window opacity would show only where a compositing manager blends it.
        QVERIFY(overlay->fade() < 0.05);
        QCOMPARE(overlay->windowOpacity(), 1.0);
        QCOMPARE(CelebrationTimeline::opacity(2850), 0.5);
        QVERIFY(overlay->isVisible());
        overlay->step();
        QVERIFY(!overlay->isVisible());
        QTRY_VERIFY(!overlay);
    }
};

MB_TEST_MAIN(FireworkOverlayTest)
#include "FireworkOverlayTest.moc"
