#include "effects/EffectsTexts.h"
#include "effects/FireworkPresets.h"

namespace Desktop {

namespace {

struct Range
{
    double low;
    double high;
};

FireworkBurst burst(const char* shape, int count, Range speed, Range life, Range size, double gravity, double drag,
                    double spread, double twinkle)
{
    FireworkBurst b;
    b.shape = QString::fromLatin1(shape);
    b.count = count;
    b.speedMin = speed.low;
    b.speedMax = speed.high;
    b.lifeMin = int(life.low);
    b.lifeMax = int(life.high);
    b.sizeMin = size.low;
    b.sizeMax = size.high;
    b.gravity = gravity;
    b.drag = drag;
    b.spread = spread;
    b.twinkle = twinkle;
    b.valid = true;
    return b;
}

FireworkBurst confetti(int count, Range speed, Range life, Range size, double gravity, double drag, double spread,
                       Range cone, double spin, double elong, QVector<int> pieces)
{
    FireworkBurst b = burst("confetti", count, speed, life, size, gravity, drag, spread, 0);
    b.hasCone = true;
    b.coneMin = cone.low;
    b.coneMax = cone.high;
    b.spin = spin;
    b.elong = elong;
    b.pieces = std::move(pieces);
    return b;
}

FireworkEvent pop(int t, const char* name, double x, double y, const char* sound = "")
{
    FireworkEvent e;
    e.t = t;
    e.burst = QString::fromLatin1(name);
    e.x = x;
    e.y = y;
    e.shellSpeed = 0;
    e.fuseMs = 0;
    e.sound = QString::fromLatin1(sound);
    return e;
}

FireworkEvent shell(int t, const char* name, double x, double y, double speed, int fuseMs)
{
    FireworkEvent e = pop(t, name, x, y);
    e.isShell = true;
    e.shellSpeed = speed;
    e.fuseMs = fuseMs;
    return e;
}

FireworkPreset preset(const char* id, const char* name, int durationMs, double trail, QStringList palette)
{
    FireworkPreset p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromUtf8(name);
    p.durationMs = durationMs;
    p.trail = trail;
    for (const QString& colour : palette)
        p.palette.append(QColor(colour));
    p.valid = true;
    return p;
}

void setLauncher(FireworkPreset& p, const char* art, double x, double h, bool anchored = false, double tilt = 0)
{
    p.launcher.art = QString::fromLatin1(art);
    p.launcher.x = x;
    p.launcher.h = h;
    p.launcher.enabled = true;
    p.launcher.anchorCharacter = anchored;
    p.launcher.tilt = tilt;
}

} // namespace

QVector<FireworkPreset> builtInFireworkPresets()
{
    QVector<FireworkPreset> presets;

    FireworkPreset willow = preset("willow", Texts::FireworkWillow, 4300, 0.88,
                                   {QStringLiteral("#FFE9A0"), QStringLiteral("#FFC24D"), QStringLiteral("#B8D96A"),
                                    QStringLiteral("#FFF6D0")});
    willow.bursts[QStringLiteral("droop")] = burst("willow", 280, {1.4, 3.2}, {2400, 3400}, {1.4, 2.6}, 0.03, 0.986, 1.0, 0.22);
    willow.bursts[QStringLiteral("droop")].biasDown = true;
    willow.timeline = {shell(0, "droop", 0.5, 0.28, 10, 640), shell(520, "droop", 0.3, 0.28, 10, 640),
                       shell(1040, "droop", 0.7, 0.28, 10, 640)};
    presets.append(willow);

    FireworkPreset ring = preset("ring_salute", Texts::FireworkRingSalute, 2400, 0.78,
                                 {QStringLiteral("#FFD24D"), QStringLiteral("#FF6A3C"), QStringLiteral("#FFF3C4")});
    ring.bursts[QStringLiteral("flash")] = burst("flash", 1, {0, 0}, {90, 90}, {110, 110}, 0, 1.0, 0, 0);
    ring.bursts[QStringLiteral("ring")] = burst("ring", 480, {2.6, 3.0}, {1500, 1750}, {2.4, 3.6}, 0.006, 0.9935, 0.3, 0.28);
    ring.bursts[QStringLiteral("ring")].spawnRadius = 150;
    ring.bursts[QStringLiteral("core")] = burst("sphere", 180, {0.3, 3.0}, {900, 1400}, {2.0, 3.2}, 0.03, 0.975, 3.14159, 0.3);
    ring.timeline = {pop(0, "flash", 0.5, 0.42), pop(20, "ring", 0.5, 0.42), pop(60, "core", 0.5, 0.42)};
    presets.append(ring);

    FireworkPreset crackers = preset("firecracker", Texts::FireworkFirecracker, 2400, 0.82,
                                     {QStringLiteral("#FF4D2E"), QStringLiteral("#FF8A3D"), QStringLiteral("#FFE066"),
                                      QStringLiteral("#FFFFFF")});
    crackers.bursts[QStringLiteral("crack")] = burst("crackle", 60, {1.6, 4.0}, {700, 1100}, {2.2, 3.6}, 0.12, 0.978, 3.14159, 0.4);
    crackers.bursts[QStringLiteral("spark")] = burst("flash", 1, {0, 0}, {80, 110}, {26, 26}, 0, 1.0, 0, 0);
    const int crackTimes[] = {0, 130, 250, 360, 460, 550, 640, 720, 800, 875, 950, 1020, 1085, 1150, 1210};
    for (int i = 0; i < 15; ++i) {
        const double x = 0.3 + 0.028 * i;
        const double y = 0.8 - 0.012 * i;
        crackers.timeline.append(pop(crackTimes[i], "crack", x, y));
        if (i < 4)
            crackers.timeline.append(pop(crackTimes[i] + 6, "spark", x, y));
    }
    presets.append(crackers);

    FireworkPreset cannon = preset("confetti_cannon", Texts::FireworkConfettiCannon, 3500, 0.05,
                                   {QStringLiteral("#FF3B4E"), QStringLiteral("#FFD24D"), QStringLiteral("#FFFFFF"),
                                    QStringLiteral("#FF7BAC"), QStringLiteral("#3FCB6B"), QStringLiteral("#2FA8FF"),
                                    QStringLiteral("#9B6BFF")});
    cannon.local = true;
    setLauncher(cannon, "confetti_cannon", 0.45, 0.72, true, 40);
    cannon.bursts[QStringLiteral("muzzle")] = burst("flash", 1, {0, 0}, {70, 70}, {32, 32}, 0, 1.0, 0, 0);
    cannon.bursts[QStringLiteral("ribbons")] =
        confetti(70, {2.5, 7.4}, {3000, 4200}, {1.5, 3.0}, 0.022, 0.982, 0.08, {-72, -38}, 0.09, 6.0,
                 {PieceSquiggle, PieceSquiggle, PieceSquiggle, PieceSquiggle, PieceStrip, PieceStrip, PieceDot, PieceStar});
    cannon.bursts[QStringLiteral("flakes")] =
        confetti(95, {3.0, 8.2}, {2800, 3800}, {1.8, 3.6}, 0.028, 0.98, 0.1, {-64, -30}, 0.2, 4.0,
                 {PieceStrip, PieceStrip, PieceStrip, PieceSquiggle, PieceSquiggle, PieceDot, PieceDot, PieceDot, PieceStar});
    cannon.timeline = {pop(0, "muzzle", 0.5, 0.5, "none"), pop(0, "ribbons", 0.5, 0.5), pop(70, "flakes", 0.5, 0.5, "none")};
    presets.append(cannon);

    FireworkPreset golden = preset("golden_willow", Texts::FireworkGoldenWillow, 4900, 0.88,
                                   {QStringLiteral("#FFF3C8"), QStringLiteral("#FFD24D"), QStringLiteral("#E8E8E8"),
                                    QStringLiteral("#FFC24D")});
    setLauncher(golden, "golden_willow", 0.5, 0.055);
    golden.bursts[QStringLiteral("droop")] = burst("willow", 280, {1.4, 3.2}, {3000, 4000}, {1.4, 2.6}, 0.024, 0.986, 1.0, 0.22);
    golden.bursts[QStringLiteral("droop")].biasDown = true;
    golden.timeline = {shell(0, "droop", 0.5, 0.2, 7.8, 1700)};
    presets.append(golden);

    FireworkPreset bloom = preset("chrysanthemum", Texts::FireworkChrysanthemum, 12400, 0.86,
                                  {QStringLiteral("#FFD24D"), QStringLiteral("#FFF8DC"), QStringLiteral("#FF9A3C"),
                                   QStringLiteral("#FFE9A0")});
    setLauncher(bloom, "chrysanthemum", 0.5, 0.04);
    bloom.bursts[QStringLiteral("bloom")] = burst("sphere", 300, {1.0, 6.0}, {2200, 2900}, {2.2, 3.4}, 0.016, 0.978, 1.0, 0.15);
    const struct
    {
        int t;
        double x;
        double y;
    } blooms[] = {{0, 0.42, 0.27},    {1500, 0.58, 0.36}, {1800, 0.38, 0.30}, {3700, 0.62, 0.23},
                  {5100, 0.46, 0.38}, {5350, 0.60, 0.26}, {7350, 0.36, 0.41}, {8650, 0.54, 0.32}};
    for (const auto& b : blooms)
        bloom.timeline.append(shell(b.t, "bloom", b.x, b.y, 7.9, 1700));
    presets.append(bloom);

    return presets;
}

} // namespace Desktop
