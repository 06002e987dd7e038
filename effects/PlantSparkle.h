#pragma once

#include "effects/EffectParticle.h"
#include "effects/EffectWindow.h"

#include <QPointF>
#include <QRect>
#include <QVector>

class EffectWindowsTest;

namespace Desktop {

// The care given to a plant: drops falling onto it that splash and a ring at the hit line (water,
// nutrient solution), or golden-green stars rising from the pot's rim over a ring (fertiliser).
class PlantSparkle final : public EffectWindow
{
    Q_OBJECT
public:
    enum Kind { Fertilize = 0, Water = 1, Nutrient = 2 };

    // The fractions of the plant's height (its character's "care" section): the rim and the hit
    // line down from its top, the drops' start up from the rim. The stars rise from the rim itself,
    // so the fertiliser's top fraction places nothing.
    static void spawn(const QRect& plant, int kind, double rimFraction, double hitFraction, double fertilizeTopFraction,
                      double waterTopFraction);

    void step() override;

private:
    friend class ::EffectWindowsTest;
    PlantSparkle(const QRect& plant, int kind, double rimFraction, double hitFraction, double waterTopFraction);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void spawnWave(int count);
    void burst(const EffectParticle& drop, QVector<EffectParticle>& splashes) const;
    bool liquid() const { return m_kind != Fertilize; }

    QVector<EffectParticle> m_particles;
    Kind m_kind;
    QPointF m_rim;
    QPointF m_hit;
    QPointF m_top;
    int m_elapsedMs = 0;
    int m_waves = 0;
};

} // namespace Desktop
