#include "effects/LevelUpFx.h"

#include "core/Logger.h"
#include "effects/EffectGeometry.h"
#include "platform/PetWindowFlags.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QColor Palette[] = {{255, 214, 90}, {255, 236, 150}, {255, 249, 214}, {255, 188, 62}};
const QColor GlowCentre(255, 232, 150);
const QColor GlowMiddle(255, 206, 92);
const QColor GlowEdge(255, 200, 80);
const QColor GroundRing(255, 216, 110);
const QColor StarCore(255, 252, 236);
constexpr int HeadGlowMs = 260;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QColor lightened(const QColor& colour, double richness)
{
    const auto channel = [richness](int c) { return std::min(int(c + (255 - c) * richness * 0.5), 255); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}
} // namespace

LevelUpFx::LevelUpFx(const QRect& pet, bool levelUp, int stars, double richness)
    : EffectWindow(nullptr, Frame{}), m_levelUp(levelUp), m_stars(levelUp ? 0 : std::max(stars, 1)),
      m_richness(levelUp ? 0.0 : std::clamp(richness, 0.0, 1.0))
{
    setObjectName(QStringLiteral("levelUpFx"));
    const EffectGeometry::Anchored placed =
        EffectGeometry::levelUpWindow(pet, EffectGeometry::availableAreaAt(pet.center()));
    setGeometry(placed.window);
    m_feet = placed.anchor;
    m_head = QPointF(m_feet.x(), m_feet.y() - pet.height() * 0.55);
    m_glowRadius = std::max(pet.width(), pet.height()) * 0.85;
    m_petHeight = pet.height();
    // Cut to its pixels without a compositor, the faint head glow would show as a solid disc: it
    // is blended over the screen below while it lasts.
    if (m_levelUp && !Platform::desktopComposites())
        setBackdrop(grabScreens(geometry()));
}

void LevelUpFx::spawnLevelUp(const QRect& pet)
{
    const LevelUpFx* fx = showEffect(new LevelUpFx(pet, true, 0, 0.0));
    logInfo(LogCategory::FeedFx, QStringLiteral("level-up fx %1 pet=%2x%3").arg(fx->placement()).arg(pet.width()).arg(pet.height()));
}

void LevelUpFx::spawnMeal(const QRect& pet, int stars, double richness)
{
    const LevelUpFx* fx = showEffect(new LevelUpFx(pet, false, stars, richness));
    logInfo(LogCategory::FeedFx, QStringLiteral("meal fx stars=%1 rich=%2 %3 pet=%4x%5")
                                     .arg(fx->m_stars)
                                     .arg(QString::number(fx->m_richness, 'f', 2), fx->placement())
                                     .arg(pet.width())
                                     .arg(pet.height()));
}

void LevelUpFx::shown()
{
    m_elapsedMs = 0;
    m_waves = 0;
    startStepping(EffectStepMs);
}

void LevelUpFx::step()
{
    if (const int due = StarTimeline::waveDue(m_levelUp, m_stars, m_waves, m_elapsedMs)) {
        spawnWave(due);
        ++m_waves;
    }
    m_elapsedMs += EffectStepMs;
    if (m_elapsedMs >= HeadGlowMs)
        setBackdrop(QImage());
    int alive = 0;
    for (EffectParticle& star : m_particles) {
        if (star.dead)
            continue;
        star.vx *= 0.975;
        star.vy *= 0.975;
        star.x += star.vx;
        star.y += star.vy;
        star.rotation += 0.022;
        if (star.age(EffectStepMs))
            ++alive;
    }
    if (StarTimeline::over(m_levelUp, m_waves, alive, m_elapsedMs))
        finish();
    else
        pictureChanged();
}

void LevelUpFx::spawnWave(int count)
{
    const double spread = std::max(width() * (m_levelUp ? 0.24 : 0.18), 12.0);
    const double rise = m_petHeight * (m_levelUp ? 0.8 : 0.45);
    const double r = m_richness;
    for (int i = 0; i < count; ++i) {
        EffectParticle star;
        star.x = m_feet.x() + (draw(2000) / 1000.0 - 1) * spread;
        star.y = m_feet.y() - draw(1000) / 1000.0 * rise;
        star.vx = (draw(1000) / 1000.0 - 0.5) * 0.8;
        star.vy = -(draw(100) / 100.0 + 0.9);
        const QColor& colour = Palette[i % 4];
        star.colour = m_levelUp ? colour : lightened(colour, r);
        star.rotation = draw(628) / 100.0;
        if (m_levelUp) {
            star.size = draw(200) / 100.0 + 2.2;
            star.life = draw(500) + 800;
        } else {
            star.size = draw(int((r * 0.7 + 1.1) * 100)) / 100.0 + r + 2.2;
            const int shortest = int(r * 250 + 560);
            const int longest = int(r * 400 + 900);
            star.life = draw(longest - shortest) + shortest;
        }
        star.fullLife = star.life;
        m_particles.append(star);
    }
}

void LevelUpFx::paintEffect(QPainter& painter)
{
    if (m_levelUp && m_elapsedMs < HeadGlowMs) {
        const double k = 1.0 - double(m_elapsedMs) / HeadGlowMs;
        QRadialGradient glow(m_head, m_glowRadius);
        glow.setColorAt(0, withAlpha(GlowCentre, int(std::lround(k * 170))));
        glow.setColorAt(0.55, withAlpha(GlowMiddle, int(std::lround(k * 80))));
        glow.setColorAt(1, withAlpha(GlowEdge, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(m_head, m_glowRadius, m_glowRadius);
    }
    if (m_levelUp && m_elapsedMs < StarTimeline::LevelUpMinMs) {
        const double f = double(m_elapsedMs) / StarTimeline::LevelUpMinMs;
        const double rx = width() * (f * 0.26 + 0.05);
        painter.setPen(QPen(withAlpha(GroundRing, int(std::lround((1 - f) * 240))), (1 - f) * 3.6 + 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(m_feet, rx, rx * 0.34);
    }
    painter.setPen(Qt::NoPen);
    const double glowShare = m_levelUp ? 0.25 : m_richness * 0.28 + 0.26;
    const double glowScale = m_levelUp ? 1.55 : m_richness * 0.35 + 1.55;
    for (const EffectParticle& star : m_particles) {
        if (star.dead)
            continue;
        const double q = star.left();
        const int alpha = int(std::lround(std::min(2 * q, 1.0) * 255));
        const double radius = ((1 - q) * 0.35 + 0.85) * star.size;
        const QPointF at(star.x, star.y);
        painter.setBrush(withAlpha(star.colour, std::min(int(alpha * glowShare), 255)));
        painter.drawEllipse(at, radius * glowScale, radius * glowScale);
        paintFourPointStar(painter, at, radius * 1.25, star.rotation, withAlpha(star.colour, alpha));
        painter.setBrush(withAlpha(StarCore, alpha));
        painter.drawEllipse(at, radius * 0.42, radius * 0.42);
    }
}

} // namespace Desktop
