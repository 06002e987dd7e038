#include "effects/FireworkShow.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {

// Three sine waves over a width of 1.
const QPainterPath& squigglePath()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        for (int j = 0; j <= 24; ++j) {
            const double t = j / 24.0;
            const QPointF point(t - 0.5, 0.11 * std::sin(2 * M_PI * 3 * t));
            if (j == 0)
                p.moveTo(point);
            else
                p.lineTo(point);
        }
        return p;
    }();
    return path;
}

// A five-pointed star of outer radius 1, its first point straight up.
const QPainterPath& starPath()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        for (int j = 0; j < 10; ++j) {
            const double radius = j % 2 == 0 ? 1.0 : 0.42;
            const double angle = j * 2 * M_PI / 10 - M_PI / 2;
            const QPointF point(std::cos(angle) * radius, std::sin(angle) * radius);
            if (j == 0)
                p.moveTo(point);
            else
                p.lineTo(point);
        }
        p.closeSubpath();
        return p;
    }();
    return path;
}

} // namespace

void FireworkShow::noteDrawn(double x, double y, double reach)
{
    m_drawing |= QRectF(x - reach, y - reach, 2 * reach, 2 * reach);
}

void FireworkShow::buildSprites()
{
    QImage glow(64, 64, QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter painter(&glow);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QRadialGradient gradient(QPointF(32, 32), 32);
        const std::pair<double, int> stops[] = {{0, 255}, {0.16, 240}, {0.38, 130}, {0.65, 42}, {0.85, 10}, {1, 0}};
        for (const auto& [at, alpha] : stops)
            gradient.setColorAt(at, QColor(255, 255, 255, alpha));
        painter.setBrush(gradient);
        painter.drawEllipse(0, 0, 64, 64);
    }
    m_sprites = {glow};
    for (const QColor& colour : m_preset.palette) {
        QImage tinted = glow;
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), colour);
        painter.end();
        m_sprites.append(tinted);
    }
}

void FireworkShow::fadeTrail()
{
    QPainter painter(&m_canvas);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(m_canvas.rect(), QColor(0, 0, 0, std::clamp(int(m_preset.trail * 255), 0, 255)));
}

void FireworkShow::render()
{
    if (m_particles.isEmpty())
        return;
    bool anyConfetti = false;
    {
        QPainter painter(&m_canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const FireworkParticle& p : m_particles) {
            if (p.kind != PieceSpark) {
                anyConfetti = true;
                continue;
            }
            if (p.x < -32 || p.x > m_width + 32 || p.y < -32 || p.y > m_height + 32)
                continue;
            const double k = 1 - p.ageMs / p.lifeMs;
            if (k <= 0)
                continue;
            const double r = (0.65 * k + 0.35) * p.size * 2;
            double a = std::pow(k, 1.5);
            if (p.twinkle > 0)
                a *= 1 - (std::sin(p.ageMs * 0.04 + p.phase) * 0.5 + 0.5) * p.twinkle;
            if (a <= 0)
                continue;
            noteDrawn(p.x, p.y, std::max({r, std::abs(p.vx) + r, std::abs(p.vy) + r}) + 2);
            if (p.colorIndex > 0 && p.colorIndex < m_sprites.size()) {
                painter.setOpacity(a * 0.85);
                painter.drawImage(QRectF(p.x - r, p.y - r, 2 * r, 2 * r), m_sprites[p.colorIndex]);
            }
            if (p.eventIndex >= 0) {
                QPen streak(QColor(255, 255, 255, std::clamp(int(a * 240), 0, 255)));
                streak.setCapStyle(Qt::FlatCap);
                streak.setWidthF(std::max(r, 1.0));
                painter.setPen(streak);
                painter.setOpacity(1.0);
                painter.drawLine(QPointF(p.x - p.vx, p.y - p.vy), QPointF(p.x, p.y));
                painter.setPen(Qt::NoPen);
            } else if (k > 0.45) {
                painter.setOpacity((k - 0.45) / 0.55 * a * 0.9);
                painter.drawImage(QRectF(p.x - r / 2, p.y - r / 2, r, r), m_sprites[0]);
            }
        }
    }
    const int n = m_preset.palette.size();
    if (!anyConfetti || n == 0)
        return;
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const FireworkParticle& p : m_particles) {
        if (p.kind == PieceSpark)
            continue;
        const double k = 1 - p.ageMs / p.lifeMs;
        if (k <= 0)
            continue;
        const double w = (0.3 * k + 0.7) * p.size * 2;
        const double h = w * p.elong;
        const double e = std::max(1.2 * w, h);
        if (p.x < -e || p.x > m_width + e || p.y < -e || p.y > m_height + e)
            continue;
        noteDrawn(p.x, p.y, e + 2);
        QColor colour = m_preset.palette[std::clamp(p.colorIndex - 1, 0, n - 1)];
        colour.setAlphaF(std::clamp(4 * k, 0.0, 1.0));
        painter.setBrush(colour);
        painter.translate(p.x, p.y);
        painter.rotate(p.rotation * 180 / M_PI);
        switch (p.kind) {
        case PieceSquiggle: {
            const double s = std::max(2 * w, h);
            QPen pen(QBrush(colour), 0.55 * w / s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.scale(s, s);
            painter.drawPath(squigglePath());
            painter.setPen(Qt::NoPen);
            break;
        }
        case PieceDot:
            painter.drawEllipse(QPointF(0, 0), 0.62 * w, 0.62 * w);
            break;
        case PieceStar:
            painter.scale(0.95 * w, 0.95 * w);
            painter.fillPath(starPath(), colour);
            break;
        default:
            painter.drawRoundedRect(QRectF(-h / 2, -w / 2, h, w), w / 2, w / 2);
            break;
        }
        painter.resetTransform();
    }
}

} // namespace Desktop
