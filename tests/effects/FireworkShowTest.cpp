#include "effects/FireworkPresets.h"
#include "effects/FireworkShow.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"

#include <QCryptographicHash>

#include <cmath>

using namespace Desktop;

namespace {
QByteArray canvasHash(const FireworkShow& show)
{
    const QImage& canvas = show.canvas();
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(canvas.constBits()), int(canvas.sizeInBytes())),
                                    QCryptographicHash::Sha256);
}

FireworkBurst oneBurst(int count, double speedMin, double speedMax, int life = 1000)
{
    FireworkBurst b;
    b.count = count;
    b.speedMin = speedMin;
    b.speedMax = speedMax;
    b.lifeMin = b.lifeMax = life;
    b.spread = 0;
    b.valid = true;
    return b;
}

FireworkEvent pop(int t, double x = 0.5, double y = 0.5)
{
    FireworkEvent e;
    e.t = t;
    e.burst = QStringLiteral("b");
    e.x = x;
    e.y = y;
    return e;
}

FireworkPreset presetOf(const FireworkBurst& burst, const QVector<FireworkEvent>& timeline)
{
    FireworkPreset p;
    p.id = QStringLiteral("test");
    p.durationMs = 2000;
    p.palette = {QColor(255, 200, 80)};
    p.bursts[QStringLiteral("b")] = burst;
    p.timeline = timeline;
    p.valid = true;
    return p;
}
} // namespace

// The show engine: deterministic particles on a canvas of its own, stepped in slices of 16 ms.
class FireworkShowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("MB_FIREWORK_DIR", "/nonexistent"); }

    void sameSeedSameShow()
    {
        Test::TestProfile profile;
        const FireworkPreset willow = FireworkPresets::find("willow");
        QByteArray hashes[3];
        const quint32 seeds[] = {0, FireworkShow::ZeroSeed, 7};
        for (int i = 0; i < 3; ++i) {
            FireworkShow show;
            show.start(willow, 320, 180, seeds[i], 1.0, -1, -1, 1);
            for (int t = 0; t <= 1800; t += 33)
                show.advanceTo(t);
            hashes[i] = canvasHash(show);
        }
        QCOMPARE(hashes[0], hashes[1]);
        QVERIFY(hashes[0] != hashes[2]);
    }

    void advancesInSlicesUpToTheEnd()
    {
        Test::TestProfile profile;
        FireworkShow show;
        show.start(FireworkPresets::find("ring_salute"), 200, 120, 1, 1.0, -1, -1, 1);
        QVERIFY(!show.isFinished());
        show.advanceTo(100000);
        QCOMPARE(show.nowMs(), 3300);
        QVERIFY(show.isFinished());
        QVERIFY(show.peakParticleCount() >= 661);
        show.advanceTo(200000);
        QCOMPARE(show.nowMs(), 3300);

        // 16 + 16 + 8: the first pop's particle aged in the second and third slices; the entry at
        // t 40 fired in the third, its particle not moved yet.
        FireworkShow slices;
        slices.start(presetOf(oneBurst(1, 1, 1), {pop(0), pop(40), pop(41)}), 100, 100, 1, 1.0, -1, -1, 1);
        slices.advanceTo(40);
        QCOMPARE(slices.particleCount(), 2);
        QCOMPARE(slices.particles()[0].ageMs, 24.0);
        QCOMPARE(slices.particles()[1].ageMs, 0.0);
    }

    void unusablePresetsNeverStart()
    {
        FireworkShow show;
        FireworkPreset empty = presetOf(oneBurst(1, 1, 1), {});
        show.start(empty, 100, 100, 1, 1.0, -1, -1, 1);
        QVERIFY(show.isFinished());
        show.start(presetOf(oneBurst(1, 1, 1), {pop(0)}), 0, 100, 1, 1.0, -1, -1, 1);
        QVERIFY(show.isFinished());
        QVERIFY(show.canvas().isNull());
    }

    void burstsGoWhereAndHowTheySay()
    {
        // A local show puts every burst at the origin, whatever the entries say.
        FireworkPreset local = presetOf(oneBurst(5, 1, 2), {pop(0, 0.1, 0.1), pop(0, 0.9, -1)});
        local.local = true;
        FireworkShow show;
        show.start(local, 400, 300, 3, 1.0, 50, 60, 1);
        show.advanceTo(1);
        QCOMPARE(show.particleCount(), 10);
        for (const FireworkParticle& p : show.particles())
            QCOMPARE(QPointF(p.x, p.y), QPointF(50, 60));

        // A cone of -72..-38 degrees throws up and right; side -1 mirrors it to the left.
        FireworkBurst coneBurst = oneBurst(40, 2, 3);
        coneBurst.hasCone = true;
        coneBurst.coneMin = -72;
        coneBurst.coneMax = -38;
        for (const double side : {1.0, -1.0}) {
            show.start(presetOf(coneBurst, {pop(0)}), 400, 300, 5, 1.0, -1, -1, side);
            show.advanceTo(1);
            for (const FireworkParticle& p : show.particles()) {
                QVERIFY(p.vy < 0);
                QVERIFY(p.vx * side > 0);
                const double degrees = std::atan2(p.vy, std::abs(p.vx)) * 180 / M_PI;
                QVERIFY(degrees >= -72 && degrees <= -38);
            }
        }

        // A ring gives every particle its lowest speed.
        FireworkBurst ring = oneBurst(30, 2, 5);
        ring.shape = QStringLiteral("ring");
        show.start(presetOf(ring, {pop(0)}), 400, 1080, 5, 1.0, -1, -1, 1);
        show.advanceTo(1);
        for (const FireworkParticle& p : show.particles())
            QVERIFY(qAbs(std::hypot(p.vx, p.vy) - 2.0) < 1e-9);
    }

    void shellsRiseToTheirBurstPoint()
    {
        FireworkEvent shell = pop(0, 0.5, 0.2);
        shell.isShell = true;
        shell.shellSpeed = 7.8;
        shell.fuseMs = 1700;
        FireworkPreset preset = presetOf(oneBurst(10, 1, 2), {shell});
        FireworkShow show;
        show.start(preset, 1920, 1080, 1, 1.0, -1, -1, 1);
        show.advanceTo(1);
        QCOMPARE(show.particleCount(), 1);
        const FireworkParticle rising = show.particles()[0];
        QCOMPARE(rising.eventIndex, 0);
        QCOMPARE(rising.x, 960.0);
        QCOMPARE(rising.y - 216.0, 828.75);
        QCOMPARE(rising.vy, -7.8);

        // With a launcher the shell flies straight from its mouth to the burst point.
        preset.launcher.enabled = true;
        show.start(preset, 1920, 1080, 1, 1.0, -1, -1, 1);
        show.advanceTo(1);
        const FireworkParticle launched = show.particles()[0];
        QCOMPARE(QPointF(launched.x, launched.y), QPointF(960, 1080 * 0.78));
        QVERIFY(qAbs(launched.vy - (216 - 1080 * 0.78) / 106.25) < 1e-9);

        // It bursts when its age reaches the fuse: 1700 ms in, sparks replace it.
        show.advanceTo(1690);
        QCOMPARE(show.particles()[0].eventIndex, 0);
        show.advanceTo(1710);
        QCOMPARE(show.particleCount(), 10);
        QVERIFY(qAbs(show.particles()[0].x - 960) < 3 && qAbs(show.particles()[0].y - 216) < 3);
    }

    void theTrailKeepsItsShareOfOpacity()
    {
        // One spark living one slice: the second slice only fades what the first drew.
        for (const double trail : {0.99, 0.0}) {
            FireworkBurst burst = oneBurst(1, 0, 0, 16);
            burst.sizeMin = burst.sizeMax = 8;
            FireworkPreset preset = presetOf(burst, {pop(0)});
            preset.trail = trail;
            FireworkShow show;
            show.start(preset, 64, 64, 1, 1.0, -1, -1, 1);
            show.advanceTo(16);
            const QImage before = show.canvas().copy();
            show.advanceTo(32);
            QCOMPARE(show.particleCount(), 0);
            int drawn = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const int was = qAlpha(before.pixel(x, y));
                    const int now = qAlpha(show.canvas().pixel(x, y));
                    drawn += was > 0;
                    const int expected = trail > 0 ? (was * 252 + 127) / 255 : 0;
                    QVERIFY2(qAbs(now - expected) <= 1, qPrintable(QString("%1 -> %2").arg(was).arg(now)));
                }
            }
            QVERIFY(drawn > 0);
        }
    }

    void theChangedAreaFollowsWhatIsDrawnAndFades()
    {
        // A short spark in the top-left corner; trail 0.5 fades it out in a few slices.
        FireworkBurst burst = oneBurst(8, 1, 1, 48);
        FireworkPreset preset = presetOf(burst, {pop(0, 0.1, 0.1)});
        preset.trail = 0.5;
        FireworkShow show;
        show.start(preset, 400, 400, 1, 1.0, -1, -1, 1);
        QCOMPARE(show.takeChangedArea(), QRect(0, 0, 400, 400));
        show.advanceTo(16);
        const QRect drawn = show.takeChangedArea();
        QVERIFY(drawn.contains(40, 40) && drawn.right() < 70 && drawn.bottom() < 70);
        show.advanceTo(200);
        QVERIFY(show.takeChangedArea().contains(40, 40));
        show.advanceTo(400);
        QCOMPARE(show.takeChangedArea(), QRect());
    }

    // Five moments of each built-in show, for looking at.
    void stripsOfTheBuiltInShows()
    {
        Test::TestProfile profile;
        const QSize frame(480, 270);
        for (const QString& id : FireworkPresets::all()) {
            const FireworkPreset preset = FireworkPresets::find(id);
            FireworkShow show;
            if (preset.local)
                show.start(preset, frame.width(), frame.height(), 11, 1.0, 120, 250, 1);
            else
                show.start(preset, frame.width(), frame.height(), FireworkShow::ZeroSeed, 1.0, -1, -1, 1);
            QImage strip(frame.width() * 5, frame.height(), QImage::Format_ARGB32_Premultiplied);
            strip.fill(Qt::transparent);
            QPainter painter(&strip);
            const double end = show.endTimeMs();
            int lit = 0;
            for (int i = 0; i < 5; ++i) {
                show.advanceTo(int(end * (0.08 + 0.17 * i)));
                painter.drawImage(frame.width() * i, 0, show.canvas());
                lit += show.particleCount() > 0;
            }
            painter.end();
            QVERIFY2(lit >= 3, qPrintable(id));
            Test::saveEffectPicture(strip, QStringLiteral("firework-strip-") + id, QColor(18, 22, 40));
        }
    }
};

MB_TEST_MAIN(FireworkShowTest)
#include "FireworkShowTest.moc"
