#include "effects/CelebrationOverlay.h"

#include "effects/EffectGeometry.h"
#include "effects/EffectTimelines.h"
#include "platform/PetWindowFlags.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Desktop;

namespace {
const QColor Colours[] = {{255, 214, 90}, {255, 166, 58}, {255, 120, 80}, {255, 235, 140}};
constexpr double Gravity = 0.32;
} // namespace

CelebrationOverlay::CelebrationOverlay() : EffectWindow(nullptr, Frame{})
{
    setObjectName(QStringLiteral("celebrationOverlay"));
    setWindowOpacity(1.0);
}

void CelebrationOverlay::showCelebration()
{
    auto* overlay = new CelebrationOverlay;
    overlay->setGeometry(EffectGeometry::overlayArea(EffectGeometry::screenGeometries()));
    showEffect(overlay);
}

void CelebrationOverlay::shown()
{
    m_elapsedMs = 0;
    m_waves = 0;
    m_fade = 1.0;
    startStepping(EffectStepMs);
}

void CelebrationOverlay::step()
{
    if (CelebrationTimeline::waveDue(m_waves, m_elapsedMs)) {
        spawnWave();
        ++m_waves;
    }
    m_elapsedMs += EffectStepMs;
    for (CelebrationParticle& p : m_particles) {
        if (p.dead)
            continue;
        p.vy += Gravity;
        p.x += p.vx;
        p.y += p.vy;
        p.life -= EffectStepMs;
        p.dead = p.life <= 0 || p.y > height();
    }
    if (m_elapsedMs > CelebrationTimeline::FadeFromMs) {
        m_fade = CelebrationTimeline::opacity(m_elapsedMs);
        if (m_elapsedMs >= CelebrationTimeline::EndMs) {
            finish();
            return;
        }
    }
    pictureChanged();
}

void CelebrationOverlay::spawnWave()
{
    const double y = height() * 0.74;
    double x = width() * 0.5;
    if (draw(2) == 0)
        x = width() * (draw(300) / 1000.0 + 0.35);
    for (int i = 0; i < CelebrationTimeline::WaveSize; ++i) {
        const double a = draw(100) / 100.0 * 0.5 + i * 2 * M_PI / CelebrationTimeline::WaveSize;
        const double s = draw(55) / 20.0 + 3.5;
        CelebrationParticle p;
        p.vx = std::cos(a) * s;
        p.vy = std::sin(a) * s - 1.2;
        p.color = Colours[i % 4];
        p.life = p.maxLife = draw(450) + 850;
        p.x = x;
        p.y = y;
        m_particles.append(p);
    }
}

void CelebrationOverlay::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // A window opacity shows only where a compositing manager blends it, so the fade is painted:
    // as the picture's own alpha where the window is blended, else as dots leaving one by one
    // (a window cut to its pixels shows a pixel whole or not at all).
    const bool blended = Platform::desktopComposites();
    if (blended)
        painter.setOpacity(m_fade);
    for (int i = 0; i < m_particles.size(); ++i) {
        const CelebrationParticle& p = m_particles.at(i);
        if (p.dead || (!blended && !CelebrationTimeline::shownWhileFading(i, m_fade)))
            continue;
        const double f = std::clamp(p.life / p.maxLife, 0.0, 1.0);
        const int alpha = qRound(f * 255);
        const double r = (1 - f) * 3 + 3;
        QColor colour = p.color;
        colour.setAlpha(alpha / 3);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(p.x, p.y), 2.2 * r, 2.2 * r);
        colour.setAlpha(alpha);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(p.x, p.y), r, r);
    }
}
