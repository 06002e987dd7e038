#pragma once

#include "effects/EffectWindow.h"

#include <QColor>
#include <QVector>

struct CelebrationParticle
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // px per 16 ms tick
    double vy = 0.0;
    QColor color;
    double life = 0.0; // ms left
    double maxLife = 1.0;
    bool dead = false;
};

// A short burst of glowing confetti over the whole desktop: three waves of dots fly out from low in
// the middle, fall, and the window fades out and closes after 3.2 s.
class CelebrationOverlay final : public Desktop::EffectWindow
{
    Q_OBJECT
public:
    static void showCelebration();

    void step() override;
    int particleCount() const { return m_particles.size(); }
    // 1 until the fade, then down to 0 by the end.
    double fade() const { return m_fade; }

private:
    CelebrationOverlay();
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void spawnWave();

    QVector<CelebrationParticle> m_particles;
    int m_elapsedMs = 0;
    int m_waves = 0;
    double m_fade = 1.0;
};
