#include "effects/FireworkShow.h"

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr double FrameMs = 16.0;
} // namespace

void FireworkShow::start(const FireworkPreset& preset, int width, int height, quint32 seed, double scale,
                         double originX, double originY, double side)
{
    m_preset = preset;
    m_active = preset.valid && width >= 1 && height >= 1 && !preset.timeline.isEmpty();
    m_particles.clear();
    m_resolved.clear();
    m_fired.clear();
    if (!m_active) {
        m_canvas = QImage();
        return;
    }
    m_width = width;
    m_height = height;
    m_scale = preset.local ? scale : height / 1080.0;
    m_originX = originX;
    m_originY = originY;
    m_side = side < 0 ? -1.0 : 1.0;
    m_nowMs = 0;
    m_random = seed == 0 ? ZeroSeed : seed;
    m_peakParticleCount = 0;
    m_durationMs = preset.durationMs;

    m_canvas = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(Qt::transparent);
    buildSprites();
    // Slices until a fully opaque pixel fades below 3/255, which no longer shows.
    m_fadeSlices = preset.trail <= 0 ? 1 : int(std::ceil(std::log(3.0 / 255) / std::log(std::min(preset.trail, 0.99)))) + 1;
    m_drawn.clear();
    m_slices = 0;
    m_takenAtSlice = -1;
    m_fired.fill(false, preset.timeline.size());
    for (const FireworkEvent& event : preset.timeline)
        m_resolved.append(preset.bursts.value(event.burst));
}

void FireworkShow::advanceTo(int ms)
{
    if (!m_active)
        return;
    const int target = std::min(ms, endTimeMs());
    while (m_nowMs < target) {
        const int dt = std::min(int(FrameMs), target - m_nowMs);
        stepSlice(dt);
        m_nowMs += dt;
        fadeTrail();
        m_drawing = QRectF();
        render();
        ++m_slices;
        if (!m_drawing.isEmpty())
            m_drawn.append({m_slices, m_drawing.toAlignedRect()});
    }
}

QRect FireworkShow::takeChangedArea()
{
    if (!m_active)
        return QRect();
    const bool first = m_takenAtSlice < 0;
    QRect changed;
    for (const DrawnBox& drawn : qAsConst(m_drawn)) {
        if (drawn.slice > m_takenAtSlice - m_fadeSlices)
            changed |= drawn.box;
    }
    m_takenAtSlice = m_slices;
    m_drawn.erase(std::remove_if(m_drawn.begin(), m_drawn.end(),
                                 [this](const DrawnBox& drawn) { return drawn.slice <= m_slices - m_fadeSlices; }),
                  m_drawn.end());
    return first ? m_canvas.rect() : changed.intersected(m_canvas.rect());
}

double FireworkShow::random()
{
    quint32 s = m_random;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    m_random = s;
    return (s & 0xFFFFFF) / 16777216.0;
}

void FireworkShow::stepSlice(int dtMs)
{
    const double f = dtMs / FrameMs;
    QVector<FireworkParticle> spawned;
    for (int i = 0; i < m_preset.timeline.size(); ++i) {
        if (!m_fired[i] && m_preset.timeline[i].t <= m_nowMs + dtMs) {
            m_fired[i] = true;
            fire(i, spawned);
        }
    }
    for (FireworkParticle& p : m_particles) {
        p.ageMs += dtMs;
        p.phase += 0.35 * dtMs;
        if (p.eventIndex >= 0) {
            p.x += p.vx * f;
            p.y += p.vy * f;
            if (p.ageMs >= p.fuseMs) {
                explode(p.eventIndex, p.x, p.y, spawned);
                p.lifeMs = p.ageMs;
            }
            continue;
        }
        p.vx *= p.drag;
        p.vy = (p.vy + p.gravity * f) * p.drag;
        p.x += p.vx * f;
        p.y += p.vy * f;
        if (p.kind >= PieceStrip) {
            p.rotation += p.spin * f;
            p.vx += std::sin(p.ageMs * 0.008 + p.phase) * 0.06 * f;
        }
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const FireworkParticle& p) { return p.lifeMs <= p.ageMs; }),
                      m_particles.end());
    m_particles += spawned;
    m_peakParticleCount = std::max(m_peakParticleCount, int(m_particles.size()));
}

void FireworkShow::fire(int index, QVector<FireworkParticle>& spawned)
{
    const FireworkEvent& e = m_preset.timeline[index];
    double ex = e.x;
    double ey = e.y;
    if (ex < 0)
        ex = random() * 0.76 + 0.12;
    if (ey < 0)
        ey = random() * 0.34 + 0.18;
    const double px = m_originX >= 0 ? m_originX : m_width * ex;
    const double py = m_originY >= 0 ? m_originY : m_height * ey;
    if (!e.isShell) {
        explode(index, px, py, spawned);
        return;
    }
    const double fuseFrames = std::max(e.fuseMs / FrameMs, 1.0);
    const double speed = e.shellSpeed * m_scale;
    FireworkParticle shell;
    if (m_preset.launcher.enabled) {
        const double sx = m_width * m_preset.launcher.x;
        const double sy = (1 - m_preset.launcher.h) * m_height;
        shell.x = sx;
        shell.y = sy;
        shell.vx = (px - sx) / fuseFrames;
        shell.vy = (py - sy) / fuseFrames;
    } else {
        shell.x = px;
        shell.y = py + speed * fuseFrames;
        shell.vy = -speed;
    }
    shell.lifeMs = std::max(e.fuseMs * 3.0, 1.0);
    shell.size = 6.4 * m_scale;
    shell.twinkle = 0.35;
    shell.eventIndex = index;
    shell.fuseMs = e.fuseMs;
    spawned.append(shell);
}

void FireworkShow::explode(int index, double x0, double y0, QVector<FireworkParticle>& spawned)
{
    const int n = m_preset.palette.size();
    if (index < 0 || index >= m_resolved.size() || !m_resolved[index].valid || n == 0)
        return;
    const FireworkBurst& b = m_resolved[index];
    const bool fixed = b.shape == QLatin1String("ring") || b.speedMin >= b.speedMax;
    const bool confetti = b.shape == QLatin1String("confetti");
    const double coneStart = b.coneMin * M_PI / 180;
    const double coneSpan = (b.coneMax - b.coneMin) * M_PI / 180;
    spawned.reserve(spawned.size() + b.count);
    for (int k = 0; k < b.count; ++k) {
        double a;
        if (b.hasCone) {
            a = coneStart + random() * coneSpan;
            if (m_side < 0)
                a = M_PI - a;
        } else {
            a = 2 * M_PI * k / b.count;
        }
        if (b.spread > 0)
            a += (random() - 0.5) * b.spread;
        double s = b.speedMin;
        if (!fixed)
            s = b.speedMin + random() * (b.speedMax - b.speedMin);
        const double v = s * m_scale;
        double radius = 0;
        if (b.spawnRadius > 0)
            radius = (random() * 0.2 + 0.8) * b.spawnRadius * m_scale;

        FireworkParticle p;
        p.x = x0 + std::cos(a) * radius;
        p.y = y0 + std::sin(a) * radius;
        p.vx = std::cos(a) * v;
        p.vy = std::sin(a) * v;
        if (b.biasDown)
            p.vy += 0.28 * v;
        p.lifeMs = std::max(b.lifeMin + random() * (b.lifeMax - b.lifeMin), 1.0);
        p.size = (b.sizeMin + random() * (b.sizeMax - b.sizeMin)) * m_scale;
        p.gravity = b.gravity * m_scale;
        p.drag = b.drag;
        p.twinkle = b.twinkle;
        p.phase = random() * 2 * M_PI;
        p.colorIndex = std::min(1 + int(std::floor(random() * n)), n);
        if (confetti) {
            const int m = b.pieces.size();
            p.kind = m == 0 ? PieceStrip : b.pieces[int(random() * m) % m];
            p.rotation = random() * 2 * M_PI;
            p.spin = (random() - 0.5) * 2 * b.spin;
            p.elong = b.elong;
        }
        spawned.append(p);
    }
}

} // namespace Desktop
