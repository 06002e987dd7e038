#pragma once

#include "effects/FireworkPreset.h"

#include <QImage>
#include <QRect>
#include <QVector>

namespace Desktop {

// A spark, a confetti piece or a rising shell.
struct FireworkParticle
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // px per 16 ms frame
    double vy = 0.0;
    double ageMs = 0.0;
    double lifeMs = 0.0;
    double size = 2.0;
    double gravity = 0.0;
    double drag = 1.0;
    double twinkle = 0.0;
    double phase = 0.0; // radians
    int colorIndex = 0; // 0 white; k: palette colour k - 1
    int eventIndex = -1; // a rising shell: its timeline entry
    double fuseMs = 0.0;
    int kind = PieceSpark;
    double rotation = 0.0; // radians
    double spin = 0.0;
    double elong = 1.0;
};

// One preset played as a particle simulation on a canvas it draws itself. Deterministic: the same
// preset, size, seed, scale, origin and side advanced to the same times give the same pictures.
// Time advances in slices of at most 16 ms; each slice fades the canvas and draws the particles.
class FireworkShow
{
public:
    static constexpr int TailMs = 900; // after the preset's duration, for the last particles to fade
    static constexpr quint32 ZeroSeed = 0x9E3779B9;

    // The scale counts only for a local preset (else height / 1080); a negative origin coordinate
    // means none; a negative side mirrors cones to the left.
    void start(const FireworkPreset& preset, int width, int height, quint32 seed, double scale, double originX,
               double originY, double side);
    void advanceTo(int ms);
    bool isFinished() const { return !m_active || m_nowMs >= endTimeMs(); }
    bool isActive() const { return m_active; }

    const QImage& canvas() const { return m_canvas; }
    int nowMs() const { return m_nowMs; }
    int endTimeMs() const { return m_durationMs + TailMs; }
    int particleCount() const { return m_particles.size(); }
    int peakParticleCount() const { return m_peakParticleCount; }
    double scale() const { return m_scale; }
    const FireworkPreset& preset() const { return m_preset; }
    const QVector<FireworkParticle>& particles() const { return m_particles; }
    // The part of the canvas that changed since the last call: what was drawn, and what faded, in
    // the slices since then. The whole canvas on the first call after a start.
    QRect takeChangedArea();

private:
    double random();
    void stepSlice(int dtMs);
    void fire(int index, QVector<FireworkParticle>& spawned);
    void explode(int index, double x0, double y0, QVector<FireworkParticle>& spawned);
    void buildSprites();
    void fadeTrail();
    void render();
    void noteDrawn(double x, double y, double reach);

    FireworkPreset m_preset;
    QVector<FireworkBurst> m_resolved;
    QVector<FireworkParticle> m_particles;
    QVector<QImage> m_sprites;
    QVector<bool> m_fired;
    QImage m_canvas;
    // Per slice, the box of what it drew; kept while its pixels may still be fading.
    struct DrawnBox
    {
        int slice;
        QRect box;
    };
    QVector<DrawnBox> m_drawn;
    QRectF m_drawing;
    int m_slices = 0;
    int m_fadeSlices = 0;
    int m_takenAtSlice = -1;
    quint32 m_random = 1;
    int m_width = 0;
    int m_height = 0;
    int m_nowMs = 0;
    int m_durationMs = 0;
    int m_peakParticleCount = 0;
    double m_scale = 1.0;
    double m_originX = -1.0;
    double m_originY = -1.0;
    double m_side = 1.0;
    bool m_active = false;
};

} // namespace Desktop
