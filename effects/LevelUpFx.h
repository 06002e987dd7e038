#pragma once

#include "effects/EffectParticle.h"
#include "effects/EffectWindow.h"

#include <QPointF>
#include <QRect>
#include <QVector>

namespace Desktop {

// Golden stars thrown up around the pet: at a level-up two waves with a head glow and a ground
// ring, after a meal one wave whose colour, size and life grow with the meal's richness.
class LevelUpFx final : public EffectWindow
{
    Q_OBJECT
public:
    static void spawnLevelUp(const QRect& pet);
    static void spawnMeal(const QRect& pet, int stars, double richness);

    void step() override;

private:
    LevelUpFx(const QRect& pet, bool levelUp, int stars, double richness);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void spawnWave(int count);

    bool m_levelUp;
    int m_stars;
    double m_richness;
    QVector<EffectParticle> m_particles;
    int m_elapsedMs = 0;
    int m_waves = 0;
    QPointF m_feet;
    QPointF m_head;
    double m_glowRadius;
    double m_petHeight;
};

} // namespace Desktop
