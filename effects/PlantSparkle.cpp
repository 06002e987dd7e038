#include "effects/PlantSparkle.h"

#include "core/Logger.h"
#include "effects/EffectGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QColor WaterPalette[] = {{140, 216, 255}, {90, 180, 240}, {214, 244, 255}, {120, 232, 214}};
const QColor NutrientPalette[] = {{120, 235, 190}, {70, 205, 160}, {210, 255, 235}, {150, 240, 200}};
const QColor FertilizePalette[] = {{255, 214, 90}, {198, 232, 120}, {120, 200, 96}, {255, 245, 190}};
const QColor WaterRing(170, 225, 255);
const QColor NutrientRing(160, 240, 205);
const QColor FertilizeRing(200, 240, 150);
constexpr int LiquidRingStartMs = 420;
constexpr int RingMs = 520;
constexpr double DropSlowestPace = 1.5;
constexpr double DropSlowestLanding = 0.9;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

PlantSparkle::Kind kindOf(int kind)
{
    return kind == PlantSparkle::Water || kind == PlantSparkle::Nutrient ? PlantSparkle::Kind(kind) : PlantSparkle::Fertilize;
}

QString kindName(PlantSparkle::Kind kind)
{
    switch (kind) {
    case PlantSparkle::Water:
        return QStringLiteral("water");
    case PlantSparkle::Nutrient:
        return QStringLiteral("nutrient");
    case PlantSparkle::Fertilize:
        break;
    }
    return QStringLiteral("fertilize");
}
} // namespace

PlantSparkle::PlantSparkle(const QRect& plant, int kind, double rimFraction, double hitFraction, double waterTopFraction)
    : EffectWindow(nullptr, Frame{}), m_kind(kindOf(kind))
{
    setObjectName(QStringLiteral("plantSparkle"));
    const EffectGeometry::Anchored placed =
        EffectGeometry::sparkleWindow(plant, rimFraction, EffectGeometry::availableAreaAt(plant.center()));
    setGeometry(placed.window);
    m_rim = placed.anchor;
    m_hit = QPointF(m_rim.x(), m_rim.y() - plant.height() * (rimFraction - hitFraction));
    m_top = QPointF(m_rim.x(), m_rim.y() - plant.height() * waterTopFraction);
}

void PlantSparkle::spawn(const QRect& plant, int kind, double rimFraction, double hitFraction,
                         [[maybe_unused]] double fertilizeTopFraction, double waterTopFraction)
{
    const PlantSparkle* fx = showEffect(new PlantSparkle(plant, kind, rimFraction, hitFraction, waterTopFraction));
    logInfo(LogCategory::Sparkle, kindName(fx->m_kind) + QStringLiteral(" sparkle ") + fx->placement());
}

void PlantSparkle::shown()
{
    m_elapsedMs = 0;
    m_waves = 0;
    startStepping(EffectStepMs);
}

void PlantSparkle::step()
{
    if (const int due = SparkleTimeline::waveDue(liquid(), m_waves, m_elapsedMs)) {
        spawnWave(due);
        ++m_waves;
    }
    m_elapsedMs += EffectStepMs;
    QVector<EffectParticle> splashes;
    int alive = 0;
    for (EffectParticle& p : m_particles) {
        if (p.dead)
            continue;
        if (p.splash) {
            p.vy += 0.16;
            p.vx *= 0.9;
            p.x += p.vx;
            p.y += p.vy;
        } else if (liquid()) {
            p.x += p.vx;
            p.y += p.vy;
            if (p.y >= m_hit.y()) {
                burst(p, splashes);
                p.dead = true;
                continue;
            }
        } else {
            p.vx *= 0.975;
            p.vy *= 0.975;
            p.x += p.vx;
            p.y += p.vy;
            p.rotation += 0.02;
        }
        if (p.age(EffectStepMs))
            ++alive;
    }
    const bool splashed = !splashes.isEmpty();
    m_particles += splashes;
    if (SparkleTimeline::over(m_waves, alive, splashed))
        finish();
    else
        pictureChanged();
}

void PlantSparkle::spawnWave(int count)
{
    const bool drops = liquid();
    const double spread = std::max(width() * (drops ? 0.12 : 0.22), 8.0);
    const QPointF& origin = drops ? m_top : m_rim;
    const QColor* palette = m_kind == Water ? WaterPalette : m_kind == Nutrient ? NutrientPalette : FertilizePalette;
    for (int i = 0; i < count; ++i) {
        EffectParticle p;
        p.x = origin.x() + (draw(2000) / 1000.0 - 1) * spread;
        p.y = origin.y() + draw(60) / 10.0;
        if (drops) {
            p.vx = (draw(1000) / 1000.0 - 0.5) * 0.18;
            p.vy = draw(110) / 100.0 + DropSlowestPace;
        } else {
            p.vx = (draw(1000) / 1000.0 - 0.5) * 0.7;
            p.vy = -(draw(90) / 100.0 + 0.7);
        }
        p.colour = palette[i % 4];
        p.rotation = draw(628) / 100.0;
        p.life = drops ? draw(340) + 560 : draw(340) + 460;
        p.fullLife = p.life;
        if (drops) {
            // The drawn pace as a share of the fall: the slowest drop lands at nine tenths of its life,
            // so every one bursts at the hit line, whatever the plant's height.
            const double steps = double(p.life) / EffectStepMs * DropSlowestLanding;
            p.vy *= std::max(m_hit.y() - p.y, 0.0) / (steps * DropSlowestPace);
        }
        m_particles.append(p);
    }
}

void PlantSparkle::burst(const EffectParticle& drop, QVector<EffectParticle>& splashes) const
{
    const QColor* palette = m_kind == Nutrient ? FertilizePalette : WaterPalette;
    const int count = draw(2) + 1;
    for (int i = 0; i < count; ++i) {
        EffectParticle s;
        s.x = drop.x;
        s.y = drop.y;
        const double theta = draw(1000) / 1000.0 * M_PI - M_PI;
        const double speed = draw(100) / 100.0 * 1.4 + 0.8;
        s.vx = std::cos(theta) * speed;
        s.vy = std::sin(theta) * speed;
        s.colour = palette[draw(4)];
        s.rotation = draw(628) / 100.0;
        s.life = draw(140) + 150;
        s.fullLife = s.life;
        s.splash = true;
        splashes.append(s);
    }
}

void PlantSparkle::paintEffect(QPainter& painter)
{
    const bool drops = liquid();
    const int ringStart = drops ? LiquidRingStartMs : 0;
    if (m_elapsedMs >= ringStart && m_elapsedMs < ringStart + RingMs) {
        const double f = double(m_elapsedMs - ringStart) / RingMs;
        const double rx = width() * (drops ? f * 0.08 + 0.04 : f * 0.16 + 0.1);
        const QColor& ring = m_kind == Water ? WaterRing : m_kind == Nutrient ? NutrientRing : FertilizeRing;
        painter.setPen(QPen(withAlpha(ring, int(std::lround((drops ? 90 : 120) * (1 - f)))), drops ? 1.4 : 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(drops ? m_hit : m_rim, rx, rx * 0.35);
    }
    painter.setPen(Qt::NoPen);
    for (const EffectParticle& p : m_particles) {
        if (p.dead)
            continue;
        const double q = p.left();
        const int alpha = int(std::lround(q * 255));
        const QPointF at(p.x, p.y);
        const QColor colour = withAlpha(p.colour, alpha);
        if (p.splash) {
            const double r = q * 0.5 + 0.8;
            if (m_kind == Nutrient) {
                paintFourPointStar(painter, at, 2.2 * r, p.rotation, colour);
            } else {
                painter.setBrush(colour);
                painter.drawEllipse(at, r, r);
            }
            continue;
        }
        const double r = drops ? (1 - q) * 0.9 + 1.9 : (1 - q) * 1.6 + 2.0;
        const double glow = drops ? r : 1.9 * r;
        painter.setBrush(withAlpha(p.colour, drops ? alpha / 4 : alpha / 3));
        painter.drawEllipse(at, glow, glow);
        if (drops) {
            painter.setBrush(colour);
            painter.drawEllipse(at, 0.4 * r, 1.3 * r);
        } else {
            paintFourPointStar(painter, at, 1.3 * r, p.rotation, colour);
        }
    }
}

} // namespace Desktop
